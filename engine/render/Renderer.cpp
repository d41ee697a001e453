#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Angles.h"
#include "engine/math/Mat4.h"
#include "engine/render/BlobShadows.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowCaster.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/ShadowReceiverGrid.h"
#include "engine/render/Window.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

struct QualityPreset {
    int msaaSamples;
    bool stencilOutlines; // crisp outlines that never cover their own object
    bool blobShadows;     // the phones' shadows: a soft disc under each caster
    int shadowMapTexels;  // else the sun's shadow map, this many texels a side
    float shadowReach;    // metres from the camera that shadows from the map reach
    int shadowTaps;       // filtered lookups of the map per pixel: 1 (hard-edged) or 4 (soft)
};
constexpr QualityPreset kQuality[3] = {
    {0, false, true, 0, 0, 0}, {2, true, false, 1024, 40, 1}, {4, true, false, 2048, 60, 4}};

bool PartOfAny(const SceneObject* object, const std::unordered_set<const SceneObject*>& bodies) {
    for (const SceneObject* o = object; o; o = o->Parent())
        if (bodies.contains(o)) return true;
    return false;
}

// A renderer of a caster's object tree that is drawn into the shadow map.
bool CastsIntoShadowMap(MeshRenderer& r, const Mesh& mesh) {
    // Markers and glows (unlit) and glass cast nothing; nor does a big flat part of the tree.
    const Material* first = r.GetMaterial(0);
    if (!first || first->transparent || first->shader != ShaderKind::Lit) return false;
    const Vec3 size = mesh.Bounds().Size();
    return std::max({size.x, size.y, size.z}) < 40;
}

// The six planes of the view volume, from the rows of view-projection (Gribb and Hartmann);
// each as a, b, c, d with the inside where a x + b y + c z + d >= 0.
struct Frustum {
    float planes[6][4];
    explicit Frustum(const Mat4& vp) {
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float* p = planes[i * 2 + s];
                const float sign = s == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c) p[c] = vp.At(3, c) + sign * vp.At(i, c);
            }
    }
    bool Overlaps(const Bounds& b) const {
        for (const auto& p : planes) {
            // The box corner furthest along the plane's normal.
            const Vec3 far{p[0] >= 0 ? b.max.x : b.min.x, p[1] >= 0 ? b.max.y : b.min.y, p[2] >= 0 ? b.max.z : b.min.z};
            if (p[0] * far.x + p[1] * far.y + p[2] * far.z + p[3] < 0) return false;
        }
        return true;
    }
};

void Set3(const GlApi& gl, GLint location, const Vec3& v) { gl.Uniform3f(location, v.x, v.y, v.z); }
void SetRgb(const GlApi& gl, GLint location, const Color& c) { gl.Uniform3f(location, c.r, c.g, c.b); }
void SetRgba(const GlApi& gl, GLint location, const Color& c) { gl.Uniform4f(location, c.r, c.g, c.b, c.a); }

} // namespace

struct Renderer::MeshEntry {
    std::weak_ptr<Mesh> owner;
    GpuMesh gpu;
    uint64_t lastUsedFrame = 0;
    bool errorLogged = false;
};

struct Renderer::DrawItem {
    GpuMesh* gpu = nullptr;
    Mat4 model;
    float normalMatrix[9];
    SubMesh subMesh;
    const Material* material = nullptr;
    const SceneObject* owner = nullptr;
    float distance = 0; // camera to bounds centre, metres
    Bounds bounds;      // in the world
    bool shaded = false; // the shadow map may darken it: drawn with the shader that reads it
};

// What blob shadows need from this frame: the casters, and the moving surfaces in view (the
// scenery's come from its grid).
struct Renderer::ShadowScene {
    struct Caster {
        Bounds bounds;
        const SceneObject* body = nullptr; // see ShadowCasterBody
    };
    explicit ShadowScene(const Frustum& frustum) : view(frustum) {}
    const Frustum& view;
    std::vector<Caster> casters;
    std::vector<ShadowReceiver> moving;
};

// One renderer drawn into the shadow map.
struct Renderer::MapCaster {
    GpuMesh* gpu = nullptr;
    Mat4 model;
    uint32_t indexCount = 0;
    bool doubleSided = false;
};

struct Renderer::Frame {
    Mat4 viewProj;
    Vec3 cameraPosition;
    int width = 0, height = 0;
    Vec3 lightDirection{0, -1, 0};
    Color lightColor{0, 0, 0, 1}; // times intensity
    Color ambient{1, 1, 1, 1};
    Color fogColor;
    float fogParams[4] = {0, 0, 0, 0};
    bool sunShadows = false; // the shadow map holds this frame's casters
    ShadowMap::Fit shadowFit;
    Mat4 shadowMatrix;       // world to the shadow map's texture space
    float shadowParams[4] = {0, 0, 0, 0};
};

Renderer::Renderer() = default;

Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init(Window& window) {
    std::string error;
    if (Init(window, error)) return true;
    Log::Error("Renderer: " + error);
    return false;
}

bool Renderer::Init(Window& window, std::string& error) {
    Shutdown();
    if (!window.IsOpen()) {
        error = "the window is not open";
        return false;
    }
    if (!gl_.Load(&Window::GetProcAddress, error)) return false;
    flavor_ = window.Flavor();
    windowTakesResolve_ = true; // until this window's framebuffer says otherwise
    windowResolveChecked_ = false;
    const bool built =
        meshProgram_.Build(gl_, flavor_, "mesh", ShaderSources::kMeshVertex, ShaderSources::kMeshFragment, error) &&
        solidProgram_.Build(gl_, flavor_, "solid", ShaderSources::kMeshVertex, ShaderSources::kSolidFragment, error) &&
        blobProgram_.Build(gl_, flavor_, "blob", ShaderSources::kMeshVertex, ShaderSources::kBlobFragment, error) &&
        depthProgram_.Build(gl_, flavor_, "depth", ShaderSources::kDepthVertex, ShaderSources::kDepthFragment, error) &&
        shadedMeshPrograms_[0].Build(gl_, flavor_, "mesh, one shadow lookup", ShaderSources::kMeshVertex,
                                     (std::string("#define SUN_SHADOW_TAPS 1\n") + ShaderSources::kMeshFragment).c_str(), error) &&
        shadedMeshPrograms_[1].Build(gl_, flavor_, "mesh, four shadow lookups", ShaderSources::kMeshVertex,
                                     (std::string("#define SUN_SHADOW_TAPS 4\n") + ShaderSources::kMeshFragment).c_str(), error) &&
        skyProgram_.Build(gl_, flavor_, "sky", ShaderSources::kSkyVertex, ShaderSources::kSkyFragment, error) &&
        ui_.Init(gl_, flavor_, error) && particles_.Init(gl_, flavor_, error);
    if (!built) {
        window_ = &window; // so Shutdown frees what was made
        Shutdown();
        return false;
    }
    gl_.GenVertexArrays(1, &emptyVao_);
    gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    blobQuad_ = MeshBuilder::Plane(1, 1, 1);
    window_ = &window;
    SetQualityLevel(quality_, true);
    Log::Info("Renderer: " + window.Description());
    return true;
}

void Renderer::Shutdown() {
    if (!window_) return;
    for (auto& [mesh, entry] : meshes_) entry->gpu.Destroy(gl_);
    meshes_.clear();
    meshProgram_.Destroy(gl_);
    solidProgram_.Destroy(gl_);
    blobProgram_.Destroy(gl_);
    depthProgram_.Destroy(gl_);
    for (ShaderProgram& p : shadedMeshPrograms_) p.Destroy(gl_);
    skyProgram_.Destroy(gl_);
    shadowMap_.Destroy(gl_);
    ui_.Destroy(gl_);
    particles_.Destroy(gl_);
    surfaceTextures_.Destroy(gl_);
    frame_.Destroy(gl_);
    resolved_.Destroy(gl_);
    if (emptyVao_) gl_.DeleteVertexArrays(1, &emptyVao_);
    emptyVao_ = 0;
    window_ = nullptr;
    frameValid_ = false;
}

void Renderer::SetQualityLevel(int level, bool applyExpensiveChanges) {
    quality_ = std::clamp(level, 0, 2);
    if (applyExpensiveChanges) msaaSamples_ = std::min(kQuality[quality_].msaaSamples, std::max(maxSamples_, 0));
}

GpuMesh* Renderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    auto& slot = meshes_[mesh.get()];
    // A mesh freed and another made at the same address: the old copy is not this one's.
    if (slot && slot->owner.expired()) {
        slot->gpu.Destroy(gl_);
        slot.reset();
    }
    if (!slot) {
        slot = std::make_unique<MeshEntry>();
        slot->owner = mesh;
    }
    slot->lastUsedFrame = frameIndex_;
    const uint64_t before = slot->gpu.Version();
    std::string error;
    if (!slot->gpu.Sync(gl_, *mesh, error)) {
        if (!slot->errorLogged) Log::Error("Renderer: a mesh is not drawn: " + error);
        slot->errorLogged = true;
        return nullptr;
    }
    slot->errorLogged = false;
    if (slot->gpu.Version() != before) ++stats_.meshUploads;
    return slot->gpu.HasData() ? &slot->gpu : nullptr;
}

void Renderer::SweepMeshes() {
    if (frameIndex_ % 60 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second->owner.expired() || frameIndex_ - it->second->lastUsedFrame > 600) {
            it->second->gpu.Destroy(gl_);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Render(World& world, const UiDrawList* ui) {
    if (!window_) return;
    stats_ = {};
    window_->RefreshSizes();
    const int w = window_->DrawableWidth(), h = window_->DrawableHeight();
    if (w <= 0 || h <= 0) return; // minimised

    if (!frame_.Ensure(gl_, w, h, msaaSamples_, true)) {
        Log::Warning("Renderer: no " + std::to_string(msaaSamples_) + "x frame buffer; drawing without anti-aliasing");
        msaaSamples_ = 0;
        if (!frame_.Ensure(gl_, w, h, 0, true)) {
            Log::Error("Renderer: the driver refuses an RGBA8 frame buffer with depth and stencil");
            return;
        }
    }
    // Anti-aliased frames go straight into the window where it takes them (one full-screen pass
    // instead of two: on a software driver each cost as much as drawing the menu, and the first of
    // each compiled a shader of its own); the separate resolve target is made only where needed.
    if (msaaSamples_ <= 1 || windowTakesResolve_) {
        resolved_.Destroy(gl_);
    } else if (!resolved_.Ensure(gl_, w, h, 0, false)) {
        return;
    }

    frame_.Bind(gl_);
    gl_.Viewport(0, 0, w, h);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.DepthMask(GL_TRUE);
    gl_.StencilMask(0xFF);
    Camera* camera = Camera::FindActive(world);
    RenderSettings* settings = RenderSettings::FindActive(world);
    const Color clear = camera ? camera->clearColor : Color::Black();
    gl_.ClearColor(clear.r, clear.g, clear.b, 1);
    gl_.ClearStencil(0);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (camera) {
        const float aspect = float(w) / float(h);
        Frame frame;
        frame.width = w;
        frame.height = h;
        frame.viewProj = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
        frame.cameraPosition = camera->Owner()->WorldPosition();
        bool lightFound = false;
        for (DirectionalLight* light : world.ActiveComponents<DirectionalLight>()) {
            if (!light->IsLive()) continue;
            lightFound = true;
            frame.lightDirection = light->Direction();
            frame.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                                light->color.b * light->intensity, 1};
            frame.ambient = light->ambientColor;
            break;
        }
        if (settings && settings->fog) {
            frame.fogColor = settings->fogColor;
            frame.fogParams[0] = 1.0f + float(int(settings->fogMode));
            float start = settings->fogStart, end = settings->fogEnd;
            // A shorter view distance (a lower quality setting) pulls linear fog in with it, so
            // the world fades out before the far plane instead of being cut off there.
            if (settings->fogMode == FogMode::Linear && end > camera->farClip && end > 0) {
                start *= camera->farClip / end;
                end = camera->farClip;
            }
            frame.fogParams[1] = start;
            frame.fogParams[2] = end;
            frame.fogParams[3] = settings->fogDensity;
        }
        if (settings && settings->sky) DrawSky(*camera, *settings, aspect);

        const Frustum frustum(frame.viewProj);
        std::vector<DrawItem> opaque, transparent;
        ShadowScene shadows(frustum);
        std::vector<MeshRenderer*> renderers;
        // What each caster belongs to (a car, a person): the whole of it casts into the shadow map.
        std::unordered_map<const MeshRenderer*, const SceneObject*> casterBodyOf;
        std::unordered_set<const SceneObject*> casterBodies;
        // No sun, or one too dim to see a shadow by (a night road): no shadow map.
        const bool sunShadows = kQuality[quality_].shadowMapTexels > 0 && lightFound &&
                                std::max({frame.lightColor.r, frame.lightColor.g, frame.lightColor.b}) > 0.02f;
        for (MeshRenderer* r : world.ActiveComponents<MeshRenderer>()) {
            if (!r->IsLive()) continue;
            renderers.push_back(r);
            if (!r->castShadow) continue;
            const SceneObject* body = ShadowCasterBody(*r->Owner());
            casterBodyOf[r] = body;
            if (sunShadows) casterBodies.insert(body);
        }
        const float shadowReach = std::min(kQuality[quality_].shadowReach, camera->farClip);
        std::vector<MapCaster> mapCasters;
        std::vector<Bounds> mapCasterBounds;
        scenery_.Update(renderers);
        for (const StaticScenery::Batch& batch : scenery_.Batches()) {
            if (!frustum.Overlaps(batch.bounds)) {
                ++stats_.culled;
                continue;
            }
            DrawItem item;
            item.gpu = Upload(batch.mesh);
            if (!item.gpu) continue;
            item.model.NormalMatrix(item.normalMatrix);
            item.distance = Distance(batch.bounds.Center(), frame.cameraPosition);
            item.bounds = batch.bounds;
            item.subMesh = batch.mesh->GetSubMesh(0);
            item.material = batch.material.get();
            opaque.push_back(item);
        }
        for (MeshRenderer* r : renderers) {
            if (scenery_.Covers(r)) continue;
            const MeshRef& mesh = r->GetMesh();
            if (!mesh || mesh->Indices().empty()) continue;
            DrawItem item;
            item.owner = r->Owner();
            item.model = item.owner->WorldMatrix();
            const Bounds bounds = Bounds::Transformed(mesh->Bounds(), item.model);
            if (r->castShadow) shadows.casters.push_back({bounds, casterBodyOf[r]});
            if (!casterBodies.empty() &&
                Distance(bounds.Center(), frame.cameraPosition) < shadowReach + bounds.Size().Length() &&
                PartOfAny(r->Owner(), casterBodies) && CastsIntoShadowMap(*r, *mesh)) {
                if (GpuMesh* gpu = Upload(mesh)) {
                    mapCasters.push_back({gpu, item.model, uint32_t(mesh->Indices().size()), r->GetMaterial(0)->doubleSided});
                    mapCasterBounds.push_back(bounds);
                }
            }
            if (!frustum.Overlaps(bounds)) {
                ++stats_.culled;
                continue;
            }
            const Material* first = r->GetMaterial(0);
            if (!r->castShadow && !(first && first->transparent))
                shadows.moving.push_back({mesh.get(), item.model, bounds, r->Owner()});
            item.gpu = Upload(mesh);
            if (!item.gpu) continue;
            item.model.NormalMatrix(item.normalMatrix);
            item.distance = Distance(bounds.Center(), frame.cameraPosition);
            item.bounds = bounds;
            for (size_t i = 0; i < mesh->SubMeshCount(); ++i) {
                item.subMesh = mesh->GetSubMesh(i);
                const Material* material = r->GetMaterial(i);
                item.material = material ? material : &defaultMaterial_;
                (item.material->transparent ? transparent : opaque).push_back(item);
            }
        }
        CollectSigns(world, frame.cameraPosition, transparent);
        if (sunShadows) {
            DrawShadowMap(frame, *camera, aspect, shadowReach, mapCasters, mapCasterBounds);
            frame_.Bind(gl_);
            gl_.Viewport(0, 0, w, h);
        } else if (shadowMap_.Size() > 0) {
            shadowMap_.Destroy(gl_); // no memory held for a map that is not drawn (quality 0)
        }
        MarkShadedItems(frame, opaque);
        MarkShadedItems(frame, transparent);
        // Nearest first, so the depth test rejects what is hidden behind it before any shading
        // (the big win on phone GPUs and software renderers); one shader at a time.
        std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.material->shader != b.material->shader) return a.material->shader < b.material->shader;
            if (a.shaded != b.shaded) return b.shaded;
            return a.distance < b.distance;
        });
        DrawItems(frame, opaque, false);
        if (kQuality[quality_].blobShadows) DrawShadows(frame, shadows);
        std::vector<DrawItem> all = opaque;
        all.insert(all.end(), transparent.begin(), transparent.end());
        DrawOutlines(frame, world, all);
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        DrawItems(frame, transparent, true);
        // Smoke, sparks and spray over everything, glass included.
        ParticlePass::View view{frame.viewProj, frame.cameraPosition, camera->Owner()->WorldRotation(), frame.fogColor};
        std::copy_n(frame.fogParams, 4, view.fogParams);
        particles_.Draw(gl_, world, view);
        stats_.drawCalls += particles_.LastDrawCalls();
        stats_.particles = particles_.LastParticles();
    }

    if (ui) {
        ui_.Draw(gl_, *ui, w, h);
        stats_.drawCalls += ui_.LastDrawCalls();
    }
    Present();
    SweepMeshes();
    surfaceTextures_.EndFrame(gl_);
    ui_.EndFrame(gl_);
    frameValid_ = true;
    ++frameIndex_;
}

// A sign's glyph quads drawn like any transparent surface, textured with the UI's font atlas.
struct Renderer::SignEntry {
    Ref<TextMesh> sign; // a sign made later at the same address is another sign
    uint32_t version = 0;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    Material material;
    uint64_t lastFrame = 0;
};

void Renderer::CollectSigns(World& world, const Vec3& cameraPosition, std::vector<DrawItem>& transparent) {
    const std::vector<TextMesh*>& signs = world.ActiveComponents<TextMesh>();
    if (!signs.empty()) {
        FontAtlas& fonts = UiSystem::Instance().Fonts();
        for (TextMesh* sign : signs) {
            if (!sign->IsLive()) continue;
            const TextMesh::MeshData& data = sign->Mesh(fonts);
            if (data.indices.empty() || !data.texture) continue;
            auto& entry = signs_[sign];
            if (!entry || entry->sign.Get() != sign) {
                entry = std::make_unique<SignEntry>();
                entry->sign = sign;
                entry->material.shader = ShaderKind::Unlit;
                entry->material.transparent = true;
                entry->material.doubleSided = true;
            }
            if (entry->version != data.version || entry->mesh->Indices().empty()) {
                std::vector<Vec3> positions;
                std::vector<MeshUv> uvs;
                std::vector<Color> colors;
                for (const auto& v : data.vertices) {
                    positions.push_back(v.position);
                    uvs.push_back({v.u, v.v});
                    colors.push_back(v.color);
                }
                entry->mesh->SetPositions(std::move(positions));
                entry->mesh->SetUvs(std::move(uvs));
                entry->mesh->SetColors(std::move(colors));
                entry->mesh->SetIndices(data.indices);
                entry->mesh->RecalculateNormals();
                entry->version = data.version;
            }
            // The atlas belongs to the UI; the material only points at it.
            entry->material.SetMainTexture(ImageRef(ImageRef(), const_cast<Image2D*>(data.texture)));
            entry->lastFrame = frameIndex_;
            DrawItem item;
            item.owner = sign->Owner();
            item.model = item.owner->WorldMatrix();
            item.gpu = Upload(entry->mesh);
            if (!item.gpu) continue;
            item.model.NormalMatrix(item.normalMatrix);
            item.distance = Distance(item.owner->WorldPosition(), cameraPosition);
            item.subMesh = entry->mesh->GetSubMesh(0);
            item.material = &entry->material;
            transparent.push_back(item);
        }
    }
    std::erase_if(signs_, [this](const auto& e) { return e.second->lastFrame + 2 < frameIndex_; });
}

void Renderer::DrawSky(const Camera& camera, const RenderSettings& settings, float aspect) {
    const Material* sky = settings.skyMaterial.get();
    const Material fallback;
    if (!sky) sky = &fallback;
    const Quat rotation = camera.Owner()->WorldRotation();
    const float tanHalf = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_BLEND);
    ShaderProgram& p = skyProgram_;
    gl_.UseProgram(p.Id());
    Set3(gl_, p.Uniform(gl_, "uForward"), rotation * Vec3::Forward());
    Set3(gl_, p.Uniform(gl_, "uRight"), rotation * Vec3::Right() * (tanHalf * aspect));
    Set3(gl_, p.Uniform(gl_, "uUp"), rotation * Vec3::Up() * tanHalf);
    // Colours left out of a scene's sky material keep the look of the default sky.
    const MaterialRef defaults = RenderSettings::DefaultSkyMaterial();
    for (const char* name : {"_TopColor", "_HorizonColor", "_GroundColor", "_SunColor"}) {
        const std::string uniform = std::string("u") + (name + 1);
        SetRgb(gl_, p.Uniform(gl_, uniform.c_str()), sky->GetColor(name, defaults->GetColor(name)));
    }
    Set3(gl_, p.Uniform(gl_, "uSunDir"), settings.SunDirection());
    const float sunSize = sky->GetFloat("_SunSize", defaults->GetFloat("_SunSize"));
    gl_.Uniform1f(p.Uniform(gl_, "uSunCos"), std::cos(std::clamp(sunSize, 0.0f, 90.0f) * 0.5f * kDegToRad));
    SetRgb(gl_, p.Uniform(gl_, "uFogColor"), settings.fogColor);
    gl_.Uniform1f(p.Uniform(gl_, "uFogAmount"), settings.fog ? 1.0f : 0.0f);
    gl_.BindVertexArray(emptyVao_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void Renderer::SetSurfaceUniforms(const Frame& frame, ShaderProgram& p) {
    gl_.UseProgram(p.Id());
    gl_.UniformMatrix4fv(p.Uniform(gl_, "uViewProj"), 1, GL_FALSE, frame.viewProj.m);
    gl_.Uniform1f(p.Uniform(gl_, "uOutlinePixels"), 0);
    gl_.Uniform2f(p.Uniform(gl_, "uViewportPixels"), float(frame.width), float(frame.height));
    Set3(gl_, p.Uniform(gl_, "uLightDir"), frame.lightDirection);
    SetRgb(gl_, p.Uniform(gl_, "uLightColor"), frame.lightColor);
    SetRgb(gl_, p.Uniform(gl_, "uAmbient"), frame.ambient);
    Set3(gl_, p.Uniform(gl_, "uCameraPos"), frame.cameraPosition);
    SetRgb(gl_, p.Uniform(gl_, "uFogColor"), frame.fogColor);
    gl_.Uniform4f(p.Uniform(gl_, "uFogParams"), frame.fogParams[0], frame.fogParams[1], frame.fogParams[2],
                  frame.fogParams[3]);
    gl_.Uniform1i(p.Uniform(gl_, "uMainTex"), 0);
    // Its own unit even when off: a plain and a comparing sampler may not share one.
    gl_.Uniform1i(p.Uniform(gl_, "uShadowMap"), 1);
    gl_.UniformMatrix4fv(p.Uniform(gl_, "uShadowMatrix"), 1, GL_FALSE, frame.shadowMatrix.m);
    gl_.Uniform4f(p.Uniform(gl_, "uShadowParams"), frame.shadowParams[0], frame.shadowParams[1],
                  frame.shadowParams[2], frame.shadowParams[3]);
}

// Fits the shadow map to this frame's casters and draws them into it from the sun. Leaves
// `frame` sampling it when any caster can shadow what the camera sees.
void Renderer::DrawShadowMap(Frame& frame, const Camera& camera, float aspect, float reach,
                             const std::vector<MapCaster>& casters, const std::vector<Bounds>& bounds) {
    frame.sunShadows = false;
    frame.shadowParams[0] = 0;
    if (casters.empty()) return;
    const int size = kQuality[quality_].shadowMapTexels;
    std::string error;
    if (!shadowMap_.Ensure(gl_, size, error)) {
        if (!shadowMapErrorLogged_) Log::Error("Renderer: no shadow map: " + error);
        shadowMapErrorLogged_ = true;
        return;
    }
    // The part of the view that shadows from the map reach.
    const SceneObject& eye = *camera.Owner();
    const Quat rotation = eye.WorldRotation();
    const Vec3 forward = rotation * Vec3::Forward(), right = rotation * Vec3::Right(), up = rotation * Vec3::Up();
    const float tanY = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad), tanX = tanY * aspect;
    std::array<Vec3, 8> corners;
    int n = 0;
    for (float d : {std::max(camera.nearClip, 0.0f), reach})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                corners[size_t(n++)] = frame.cameraPosition + forward * d + right * (sx * d * tanX) + up * (sy * d * tanY);
    std::vector<bool> keep;
    const auto fit = ShadowMap::FitTo(frame.lightDirection, corners, bounds, size, keep);
    if (!fit) return;

    shadowMap_.BeginDraw(gl_);
    ShaderProgram& p = depthProgram_;
    gl_.UseProgram(p.Id());
    gl_.UniformMatrix4fv(p.Uniform(gl_, "uViewProj"), 1, GL_FALSE, fit->worldToClip.m);
    const GLint model = p.Uniform(gl_, "uModel");
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Disable(GL_BLEND);
    // The sun sees the casters' far sides: their lit faces never shade themselves, and the
    // offset keeps the far sides' own faint lighting free of stripes.
    gl_.FrontFace(GL_CW);
    gl_.CullFace(GL_FRONT);
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    gl_.PolygonOffset(1.5f, 4.0f);
    for (size_t i = 0; i < casters.size(); ++i) {
        if (!keep[i]) continue;
        const MapCaster& c = casters[i];
        if (c.doubleSided) gl_.Disable(GL_CULL_FACE);
        else gl_.Enable(GL_CULL_FACE);
        gl_.UniformMatrix4fv(model, 1, GL_FALSE, c.model.m);
        c.gpu->Bind(gl_);
        c.gpu->Draw(gl_, 0, c.indexCount);
        ++stats_.drawCalls;
        ++stats_.shadowCasters;
    }
    gl_.Disable(GL_POLYGON_OFFSET_FILL);
    gl_.CullFace(GL_BACK);
    gl_.BindVertexArray(0);

    frame.sunShadows = true;
    frame.shadowFit = *fit;
    frame.shadowMatrix = fit->worldToTexture;
    frame.shadowParams[0] = 1;
    frame.shadowParams[1] = 1.0f / float(size);
    frame.shadowParams[2] = reach * 0.75f;
    frame.shadowParams[3] = reach;
}

// Lit surfaces that reach into the shadow map's box, where the sun's shadow may fall on them.
void Renderer::MarkShadedItems(const Frame& frame, std::vector<DrawItem>& items) const {
    for (DrawItem& item : items)
        item.shaded = frame.sunShadows && item.material->shader == ShaderKind::Lit && frame.shadowFit.MayShade(item.bounds);
}

void Renderer::DrawItems(const Frame& frame, const std::vector<DrawItem>& items, bool transparent) {
    if (items.empty()) return;
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.FrontFace(GL_CW); // our faces wind clockwise seen from outside
    gl_.CullFace(GL_BACK);
    if (transparent) {
        gl_.Enable(GL_BLEND);
        gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl_.DepthMask(GL_FALSE); // glass must not hide what is behind it and drawn later
    } else {
        gl_.Disable(GL_BLEND);
        gl_.DepthMask(GL_TRUE);
    }
    if (frame.sunShadows) {
        gl_.ActiveTexture(GL_TEXTURE1);
        gl_.BindTexture(GL_TEXTURE_2D, shadowMap_.Texture());
    }
    gl_.ActiveTexture(GL_TEXTURE0);
    ShaderProgram& shadedProgram = shadedMeshPrograms_[kQuality[quality_].shadowTaps > 1 ? 1 : 0];
    ShaderProgram* p = nullptr;
    GLint model = -1, normal = -1, color = -1, lit = -1;
    const Material* current = nullptr;
    for (const DrawItem& item : items) {
        if (ShaderProgram* wanted = item.shaded ? &shadedProgram : &meshProgram_; wanted != p) {
            p = wanted;
            SetSurfaceUniforms(frame, *p);
            model = p->Uniform(gl_, "uModel");
            normal = p->Uniform(gl_, "uNormalMatrix");
            color = p->Uniform(gl_, "uColor");
            lit = p->Uniform(gl_, "uLit");
            current = nullptr; // each program keeps its own material uniforms
        }
        if (item.material != current) {
            current = item.material;
            if (current->doubleSided) gl_.Disable(GL_CULL_FACE);
            else gl_.Enable(GL_CULL_FACE);
            SetRgba(gl_, color, current->color());
            gl_.Uniform1i(lit, current->shader == ShaderKind::Lit ? 1 : 0);
            gl_.BindTexture(GL_TEXTURE_2D, surfaceTextures_.Get(gl_, current->mainTexture().get()));
        }
        gl_.UniformMatrix4fv(model, 1, GL_FALSE, item.model.m);
        gl_.UniformMatrix3fv(normal, 1, GL_FALSE, item.normalMatrix);
        item.gpu->Bind(gl_);
        item.gpu->Draw(gl_, item.subMesh.firstIndex, item.subMesh.indexCount);
        ++stats_.drawCalls;
        stats_.triangles += int(item.subMesh.indexCount / 3);
    }
    gl_.BindVertexArray(0);
}

void Renderer::DrawShadows(const Frame& frame, const ShadowScene& scene) {
    if (scene.casters.empty()) return;
    GpuMesh* quad = Upload(blobQuad_);
    if (!quad) return;

    ShaderProgram& p = blobProgram_;
    SetSurfaceUniforms(frame, p);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Pulls the disc towards the camera so it wins against the surface it lies on.
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    gl_.PolygonOffset(-1.0f, -4.0f);
    quad->Bind(gl_);
    std::vector<const ShadowReceiver*> below;
    for (const ShadowScene::Caster& caster : scene.casters) {
        if (caster.bounds.IsEmpty()) continue;
        // The disc lies up to kMaxHeight below the caster and spreads a little past its sides.
        Bounds reach = caster.bounds;
        const Vec3 size = caster.bounds.Size();
        const float spread = 0.3f * std::max(size.x, size.z);
        reach.min = reach.min - Vec3{spread, BlobShadows::kMaxHeight, spread};
        reach.max = reach.max + Vec3{spread, 0, spread};
        if (!scene.view.Overlaps(reach)) continue;
        const Vec3 centre = caster.bounds.Center();
        below.clear();
        scenery_.Receivers().Below(centre.x, centre.z, below);
        std::erase_if(below, [&](const ShadowReceiver* r) { return !scene.view.Overlaps(r->worldBounds); });
        for (const ShadowReceiver& r : scene.moving) below.push_back(&r);
        const auto shadow = BlobShadows::Place(caster.bounds, caster.body, below);
        if (!shadow || shadow->darkness <= 0.001f) continue;
        // A basis whose up is the surface normal, so the disc lies on slopes too.
        const Vec3 up = shadow->normal;
        const Vec3 forward = Cross(Vec3::Right(), up).Normalized();
        const Vec3 right = Cross(up, forward);
        Mat4 model;
        const float d = shadow->radius * 2.0f;
        const Vec3 cols[3] = {right * d, up, forward * d};
        for (int c = 0; c < 3; ++c) {
            model.At(0, c) = cols[c].x;
            model.At(1, c) = cols[c].y;
            model.At(2, c) = cols[c].z;
        }
        const Vec3 at = shadow->position + up * 0.01f;
        model.At(0, 3) = at.x;
        model.At(1, 3) = at.y;
        model.At(2, 3) = at.z;
        float normalMatrix[9];
        model.NormalMatrix(normalMatrix);
        gl_.UniformMatrix4fv(p.Uniform(gl_, "uModel"), 1, GL_FALSE, model.m);
        gl_.UniformMatrix3fv(p.Uniform(gl_, "uNormalMatrix"), 1, GL_FALSE, normalMatrix);
        gl_.Uniform4f(p.Uniform(gl_, "uColor"), 0, 0, 0, shadow->darkness);
        quad->Draw(gl_, 0, uint32_t(blobQuad_->Indices().size()));
        ++stats_.drawCalls;
    }
    gl_.Disable(GL_POLYGON_OFFSET_FILL);
    gl_.Disable(GL_BLEND);
    gl_.BindVertexArray(0);
}

void Renderer::DrawOutlines(const Frame& frame, World& world, const std::vector<DrawItem>& items) {
    std::vector<Outline*> outlines;
    for (Outline* o : world.ActiveComponents<Outline>())
        if (o->IsLive() && o->width > 0) outlines.push_back(o);
    if (outlines.empty()) return;
    const bool stencil = kQuality[quality_].stencilOutlines;
    ShaderProgram& p = solidProgram_;
    SetSurfaceUniforms(frame, p);
    const GLint model = p.Uniform(gl_, "uModel"), normal = p.Uniform(gl_, "uNormalMatrix");
    const GLint color = p.Uniform(gl_, "uColor"), push = p.Uniform(gl_, "uOutlinePixels");
    gl_.Disable(GL_BLEND);
    gl_.FrontFace(GL_CW);
    auto draw = [&](const std::vector<const DrawItem*>& list) {
        for (const DrawItem* item : list) {
            gl_.UniformMatrix4fv(model, 1, GL_FALSE, item->model.m);
            gl_.UniformMatrix3fv(normal, 1, GL_FALSE, item->normalMatrix);
            item->gpu->Bind(gl_);
            item->gpu->Draw(gl_, item->subMesh.firstIndex, item->subMesh.indexCount);
            ++stats_.drawCalls;
        }
    };
    for (Outline* outline : outlines) {
        std::vector<const DrawItem*> mine;
        for (const DrawItem& item : items)
            if (IsPartOf(item.owner, outline->Owner())) mine.push_back(&item);
        if (mine.empty()) continue;
        const float pixels = outline->width * float(frame.height) / 720.0f;
        if (stencil) {
            // Mark the object's whole silhouette, then draw the pushed-out hull only outside it.
            gl_.Enable(GL_STENCIL_TEST);
            gl_.StencilMask(0xFF);
            gl_.Disable(GL_DEPTH_TEST);
            gl_.DepthMask(GL_FALSE);
            gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            gl_.Disable(GL_CULL_FACE);
            gl_.StencilFunc(GL_ALWAYS, 1, 0xFF);
            gl_.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            gl_.Uniform1f(push, 0);
            draw(mine);
            gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            gl_.Enable(GL_DEPTH_TEST);
            gl_.DepthFunc(GL_LEQUAL);
            gl_.StencilFunc(GL_NOTEQUAL, 1, 0xFF);
            gl_.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        } else {
            // The classic inverted hull: only its far side shows, around the object's edges.
            gl_.Enable(GL_DEPTH_TEST);
            gl_.DepthFunc(GL_LEQUAL);
            gl_.DepthMask(GL_TRUE);
            gl_.Enable(GL_CULL_FACE);
            gl_.CullFace(GL_FRONT);
        }
        SetRgba(gl_, color, outline->color);
        gl_.Uniform1f(push, pixels);
        draw(mine);
        gl_.CullFace(GL_BACK);
        gl_.Disable(GL_STENCIL_TEST);
    }
    gl_.Uniform1f(push, 0);
    gl_.BindVertexArray(0);
}

void Renderer::Present() {
    const int w = frame_.Width(), h = frame_.Height();
    const int windowWidth = window_->DrawableWidth(), windowHeight = window_->DrawableHeight();
    if (msaaSamples_ > 1 && windowTakesResolve_ && w == windowWidth && h == windowHeight &&
        ResolveIntoWindow(w, h)) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (msaaSamples_ > 1 && !ResolveFrame()) return;
    const FrameTarget& source = msaaSamples_ > 1 ? resolved_ : frame_;
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, source.Framebuffer());
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl_.BlitFramebuffer(0, 0, w, h, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Renderer::ResolveIntoWindow(int width, int height) {
    if (!windowResolveChecked_) gl_.GetError(); // only this blit's error counts
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, frame_.Framebuffer());
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl_.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (windowResolveChecked_) return true;
    // Asked once: waiting on the driver for an answer every frame would cost more than it saves.
    windowResolveChecked_ = true;
    if (gl_.GetError() == GL_NO_ERROR) return true;
    windowTakesResolve_ = false;
    Log::Info("Renderer: the window takes no multisampled blit; frames are resolved first");
    return false;
}

// Into resolved_, made here if need be: frame_ still holds the last frame drawn.
bool Renderer::ResolveFrame() {
    const int w = frame_.Width(), h = frame_.Height();
    if (!resolved_.Ensure(gl_, w, h, 0, false)) return false;
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, frame_.Framebuffer());
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.Framebuffer());
    gl_.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return true;
}

bool Renderer::ReadFrame(Image2D& out, std::string& error) {
    if (!window_ || !frameValid_) {
        error = "no frame has been drawn yet";
        return false;
    }
    // Frames that went straight into the window are resolved for reading only when asked.
    if (msaaSamples_ > 1 && windowTakesResolve_ && !ResolveFrame()) {
        error = "the driver refuses a frame buffer to resolve the frame into";
        return false;
    }
    const FrameTarget& source = msaaSamples_ > 1 ? resolved_ : frame_;
    const int w = source.Width(), h = source.Height();
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, source.Framebuffer());
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (GLenum e = gl_.GetError(); e != GL_NO_ERROR) {
        error = "reading the frame back failed (GL error " + std::to_string(e) + ")";
        return false;
    }
    // GL's rows run from the bottom; images' from the top.
    out = Image2D(w, h);
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.data() + size_t(h - 1 - y) * row, row, out.rgba.data() + size_t(y) * row);
    out.MarkChanged();
    return true;
}

bool Renderer::Screenshot(const std::string& path, std::string& error) {
    Image2D image;
    if (!ReadFrame(image, error)) return false;
    return PngWriter::Write(path, image, error);
}

} // namespace engine
