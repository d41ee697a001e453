#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameTarget.h"
#include "engine/render/GlApi.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/StaticScenery.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiPass.h"

namespace engine {

class World;
class Window;
class Camera;
class RenderSettings;
struct UiDrawList;
struct Image2D;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;       // renderers outside the camera's view
    int meshUploads = 0;  // meshes sent to the GPU this frame
    int particles = 0;     // particle quads drawn
    int shadowCasters = 0; // renderers drawn into the sun's shadow map
};

// Draws the world as its active camera sees it, then the UI on top. It reads the scene each
// frame and keeps only GPU copies of meshes and images, never game state.
// Each frame, in the game loop: window events -> Window::HandleEvent; then
//     renderer.Render(world, &uiDrawList); window.SwapBuffers();
// The last frame stays readable (ReadFrame, Screenshot) until the next Render.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Loads GL through the window's context and builds the shaders. False with `error`.
    bool Init(Window& window, std::string& error);
    bool Init(Window& window); // logs the error
    // Frees GPU objects; the window's context must still be current.
    void Shutdown();
    bool IsReady() const { return window_ != nullptr; }

    void Render(World& world, const UiDrawList* ui);

    // 0 (phones, low), 1 (medium), 2 (high): anti-aliasing, outline and shadow quality (blob
    // shadows at 0, the sun's shadow map at 1 and 2, finer and reaching further at 2).
    // Anti-aliasing remakes the frame buffers, so it changes only with applyExpensiveChanges;
    // otherwise it waits for a later call that allows it.
    void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    int QualityLevel() const { return quality_; }
    // Texels a side of the shadow map kept; 0 when there is none (quality 0, or no caster yet).
    int ShadowMapSize() const { return shadowMap_.Size(); }
    int MsaaSamples() const { return msaaSamples_; }

    // The last frame drawn, rows from the top.
    bool ReadFrame(Image2D& out, std::string& error);
    // Writes the last frame as a PNG file.
    bool Screenshot(const std::string& path, std::string& error);

    const RenderStats& Stats() const { return stats_; }
    const GlApi& Gl() const { return gl_; }

private:
    struct MeshEntry;
    struct DrawItem;
    struct Frame;
    struct ShadowScene;
    struct MapCaster;

    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    void DrawSky(const Camera& camera, const RenderSettings& settings, float aspect);
    void DrawItems(const Frame& frame, const std::vector<DrawItem>& items, bool transparent);
    void DrawShadows(const Frame& frame, const ShadowScene& scene);
    void MarkShadedItems(const Frame& frame, std::vector<DrawItem>& items) const;
    void DrawShadowMap(Frame& frame, const Camera& camera, float aspect, float reach,
                       const std::vector<MapCaster>& casters, const std::vector<Bounds>& bounds);
    void DrawOutlines(const Frame& frame, World& world, const std::vector<DrawItem>& items);
    void SetSurfaceUniforms(const Frame& frame, ShaderProgram& program);
    void Present();
    void SweepMeshes();

    GlApi gl_;
    Window* window_ = nullptr;
    GlFlavor flavor_ = GlFlavor::DesktopCore33;
    ShaderProgram meshProgram_, solidProgram_, blobProgram_, depthProgram_, skyProgram_;
    // The mesh shader for surfaces the shadow map may shade: one and four lookups a pixel.
    ShaderProgram shadedMeshPrograms_[2];
    ShadowMap shadowMap_; // quality 1 and 2 only
    bool shadowMapErrorLogged_ = false;
    UiPass ui_;
    ParticlePass particles_;
    TextureCache surfaceTextures_{TextureCache::Use::Surface};
    FrameTarget frame_;
    // The anti-aliased frame resolved on its own: for reading it back, and for presenting where
    // the window cannot take the resolve itself.
    FrameTarget resolved_;
    bool ResolveIntoWindow(int width, int height);
    bool ResolveFrame();
    // Cleared once the window's framebuffer has refused a multisampled blit (a format unlike the
    // frame's); from then on frames are resolved first and copied after.
    bool windowTakesResolve_ = true;
    bool windowResolveChecked_ = false;
    GLuint emptyVao_ = 0;
    std::unordered_map<const Mesh*, std::unique_ptr<MeshEntry>> meshes_;
    std::shared_ptr<Mesh> blobQuad_;
    // Signs' text (TextMesh) as meshes, rebuilt when their glyphs change.
    struct SignEntry;
    std::unordered_map<const void*, std::unique_ptr<SignEntry>> signs_;
    void CollectSigns(World& world, const Vec3& cameraPosition, std::vector<DrawItem>& transparent);
    StaticScenery scenery_;
    Material defaultMaterial_;
    int quality_ = 1;
    int msaaSamples_ = 0;
    int maxSamples_ = 0;
    bool frameValid_ = false;
    uint64_t frameIndex_ = 0;
    RenderStats stats_;
};

} // namespace engine
