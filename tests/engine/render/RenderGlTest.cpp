// Draws small scenes through a real GL context (the offscreen EGL driver, no X server needed)
// and checks the pixels that come back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::Color;
using engine::Image2D;
using engine::Vec3;

constexpr int kWidth = 320, kHeight = 240;
constexpr Color kClear{0.1f, 0.2f, 0.6f, 1};

struct Rgb {
    int r, g, b;
};
Rgb PixelAt(const Image2D& image, int x, int y) {
    const uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2]};
}
::testing::AssertionResult Near(Rgb got, Color want, int tolerance = 3) {
    const int w[3] = {int(want.r * 255 + 0.5f), int(want.g * 255 + 0.5f), int(want.b * 255 + 0.5f)};
    if (std::abs(got.r - w[0]) <= tolerance && std::abs(got.g - w[1]) <= tolerance && std::abs(got.b - w[2]) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << got.r << ", " << got.g << ", " << got.b << ") wanted (" << w[0]
                                         << ", " << w[1] << ", " << w[2] << ")";
}

// Every case runs on desktop GL 3.3 core and on GLES 3.0, the phones' GL.
class RenderGl : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowSettings settings;
        settings.glesOnly = GetParam();
        settings.width = kWidth;
        settings.height = kHeight;
        settings.hidden = true;
        settings.vsync = false;
        std::string error;
        if (!window.Open(settings, error)) GTEST_SKIP() << "no GL context here: " << error;
        ASSERT_EQ(window.IsGles(), GetParam());
        ASSERT_TRUE(renderer.Init(window, error)) << error;
        camera = world.CreateObject("Camera")->AddComponent<engine::Camera>();
        camera->clearColor = kClear;
    }
    void TearDown() override {
        renderer.Shutdown();
        window.Close();
    }

    engine::MeshRenderer* AddBox(const char* name, Vec3 position, Vec3 size, Color color,
                                 engine::ShaderKind shader = engine::ShaderKind::Unlit) {
        auto* r = world.CreateObject(name)->AddComponent<engine::MeshRenderer>();
        r->Owner()->SetLocalPosition(position);
        r->size = size;
        r->SetMaterial(std::make_shared<engine::Material>(color, shader));
        r->GetMaterial()->transparent = color.a < 1;
        return r;
    }
    Image2D Draw(const engine::UiDrawList* ui = nullptr) {
        renderer.Render(world, ui);
        Image2D image;
        std::string error;
        EXPECT_TRUE(renderer.ReadFrame(image, error)) << error;
        EXPECT_EQ(image.width, kWidth);
        EXPECT_EQ(image.height, kHeight);
        return image;
    }

    engine::World world;
    engine::Window window;
    engine::Renderer renderer;
    engine::Camera* camera = nullptr;
};

TEST_P(RenderGl, BoxInFrontOfTheCameraShowsInTheScreenshot) {
    const Color boxColor{0.9f, 0.3f, 0.1f, 1};
    AddBox("Box", {0, 0, 5}, {2, 2, 2}, boxColor);
    renderer.Render(world, nullptr);
    const auto path = std::filesystem::temp_directory_path() / ("render-gl-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(renderer.Screenshot(path.string(), error)) << error;

    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    Image2D png(w, h);
    std::copy_n(data, png.rgba.size(), png.rgba.data());
    stbi_image_free(data);
    std::filesystem::remove(path);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    EXPECT_TRUE(Near(PixelAt(png, w / 2, h / 2), boxColor));
    EXPECT_TRUE(Near(PixelAt(png, 2, 2), kClear));
    std::set<uint32_t> colours;
    for (size_t i = 0; i < png.rgba.size(); i += 4)
        colours.insert(uint32_t(png.rgba[i]) << 16 | uint32_t(png.rgba[i + 1]) << 8 | png.rgba[i + 2]);
    EXPECT_GE(colours.size(), 2u) << "the screenshot is blank";

    EXPECT_FALSE(renderer.Screenshot("/no-such-folder/shot.png", error));
    EXPECT_NE(error.find("/no-such-folder/shot.png"), std::string::npos) << error;
}

TEST_P(RenderGl, WorldAxesDepthAndLightingLandWhereTheyShould) {
    // Right (+X) red, up (+Y) green; a near blue box hides a far yellow one at the centre.
    AddBox("Right", {3, 0, 8}, {1, 1, 1}, {1, 0, 0, 1});
    AddBox("Up", {0, 2.2f, 8}, {1, 1, 1}, {0, 1, 0, 1});
    AddBox("Far", {0, 0, 12}, {6, 3, 1}, {1, 1, 0, 1});
    // Lit with no ambient and the light shining straight along +Z onto its front face: a face
    // that turned the wrong way, or a light that pointed backwards, would come out black.
    auto* near = AddBox("Near", {0, 0, 6}, {1, 1, 1}, {0.2f, 0.4f, 1.0f, 1}, engine::ShaderKind::Lit);
    auto* light = world.CreateObject("Sun")->AddComponent<engine::DirectionalLight>();
    light->ambientColor = {0, 0, 0, 1};
    light->intensity = 1;
    const Image2D image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2, kHeight / 2), near->GetMaterial()->color()));
    // At a 60-degree vertical field of view, 4:3: the right box spans 69..97 pixels right of
    // the centre, the upper one 47..75 pixels up, the near box 19 pixels and the far one 54
    // pixels either side.
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2 + 83, kHeight / 2), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2, kHeight / 2 - 60), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2 - 35, kHeight / 2), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2 - 83, kHeight / 2), kClear)) << "left and right are swapped";

    // Turning the light to shine along -Z leaves the front face in shadow.
    light->Owner()->SetLocalRotation(engine::Quat::Euler(0, 180, 0));
    EXPECT_TRUE(Near(PixelAt(Draw(), kWidth / 2, kHeight / 2), {0, 0, 0, 1}));
}

TEST_P(RenderGl, MeshEditsReachTheGpu) {
    auto* r = AddBox("Custom", {0, 0, 5}, {1, 1, 1}, {1, 1, 1, 1});
    auto mesh = engine::MeshBuilder::Box({2, 2, 2});
    mesh->SetColor({0, 1, 0, 1});
    r->SetMesh(mesh);
    EXPECT_TRUE(Near(PixelAt(Draw(), kWidth / 2, kHeight / 2), {0, 1, 0, 1}));
    EXPECT_EQ(renderer.Stats().meshUploads, 1);
    Draw();
    EXPECT_EQ(renderer.Stats().meshUploads, 0) << "an unchanged mesh was uploaded again";
    for (Vec3& p : mesh->EditPositions()) p.x += 20;
    EXPECT_TRUE(Near(PixelAt(Draw(), kWidth / 2, kHeight / 2), kClear)) << "the moved vertices did not reach the GPU";
    // A broken mesh is skipped, not drawn with stale data or crashing the driver.
    for (Vec3& p : mesh->EditPositions()) p.x -= 20;
    mesh->EditIndices().push_back(9999);
    EXPECT_TRUE(Near(PixelAt(Draw(), kWidth / 2, kHeight / 2), kClear));
}

TEST_P(RenderGl, TransparentSurfacesBlendBackToFront) {
    // Two half-transparent panes on the clear colour; listed near first so that only sorting
    // puts the far one down first.
    AddBox("NearPane", {0, 0, 4}, {4, 4, 0.1f}, {0, 1, 0, 0.5f});
    AddBox("FarPane", {0, 0, 6}, {4, 4, 0.1f}, {1, 0, 0, 0.5f});
    const Color far{kClear.r * 0.5f + 0.5f, kClear.g * 0.5f, kClear.b * 0.5f, 1};
    const Color expected{far.r * 0.5f, far.g * 0.5f + 0.5f, far.b * 0.5f, 1};
    EXPECT_TRUE(Near(PixelAt(Draw(), kWidth / 2, kHeight / 2), expected, 4));
}

TEST_P(RenderGl, StillSceneryDrawsInAFewCallsAndFollowsWhatMoves) {
    // Each brick has a material of its own, as scene data gives them, in one of two colours.
    const Color stone{0.8f, 0.7f, 0.3f, 1}, brick{0.7f, 0.2f, 0.1f, 1};
    engine::MeshRenderer* middle = nullptr;
    for (int x = -4; x <= 4; ++x)
        for (int y = -2; y <= 2; ++y) {
            auto* r = AddBox("Brick", {float(x), float(y), 10}, {1, 1, 1}, x == 1 ? brick : stone);
            if (x == 0 && y == 0) middle = r;
        }
    const Image2D wall = Draw();
    EXPECT_TRUE(Near(PixelAt(wall, kWidth / 2, kHeight / 2), stone));
    EXPECT_TRUE(Near(PixelAt(wall, kWidth / 2 + 30, kHeight / 2), brick));
    // The wall straddles an edge between patches of ground (x = 0): two looks on each side.
    EXPECT_LE(renderer.Stats().drawCalls, 4) << "45 still bricks";
    // A brick taken out of the wall leaves a hole the clear colour shows through.
    middle->Owner()->SetLocalPosition({0, 100, 10});
    EXPECT_TRUE(Near(PixelAt(Draw(), kWidth / 2, kHeight / 2), kClear));
    EXPECT_TRUE(Near(PixelAt(Draw(), kWidth / 2 + 30, kHeight / 2), brick)) << "its neighbours stay";
}

TEST_P(RenderGl, OutlineRingsTheObjectAtEveryQuality) {
    const Color boxColor{0.9f, 0.9f, 0.9f, 1};
    AddBox("Picked", {0, 0, 5}, {1, 1, 1}, boxColor);
    auto* outline = world.FindByName("Picked")->AddComponent<engine::Outline>();
    outline->color = {1, 0, 1, 1};
    outline->width = 12; // pixels at 720 lines: 4 here
    // The box's right edge at 1 m wide and 4.5 m from the camera at 320x240.
    const int edge = kWidth / 2 + int(0.5f / (4.5f * std::tan(0.5236f)) * kHeight / 2);
    for (int level : {0, 1, 2}) {
        renderer.SetQualityLevel(level);
        const Image2D image = Draw();
        EXPECT_TRUE(Near(PixelAt(image, kWidth / 2, kHeight / 2), boxColor)) << "quality " << level;
        EXPECT_TRUE(Near(PixelAt(image, edge + 2, kHeight / 2), {1, 0, 1, 1})) << "quality " << level;
        EXPECT_TRUE(Near(PixelAt(image, edge + 12, kHeight / 2), kClear)) << "quality " << level;
    }
    outline->SetEnabled(false);
    EXPECT_TRUE(Near(PixelAt(Draw(), edge + 2, kHeight / 2), kClear));
}

// Stands for what drives a car: anything that moves its object keeps it out of the still scenery.
class Driver : public engine::Behaviour {};

// A city seen from above at a slant under a sun shining down and towards +X: a lit ground, a
// crate that something moves, and a small car hanging over the ground (a body that casts and,
// beside it, a wheel of the same car with no flag of its own). All of it under one root, as a
// scene places its cars.
class RenderGlShadows : public RenderGl {
protected:
    void SetUp() override {
        RenderGl::SetUp();
        if (IsSkipped()) return;
        auto* city = world.CreateObject("City");
        auto* sun = world.CreateObject("Sun");
        sun->SetLocalRotation(engine::Quat::LookRotation(Vec3{0.6f, -1, 0}.Normalized()));
        light = sun->AddComponent<engine::DirectionalLight>();
        auto* ground = AddBox("Ground", {0, -0.1f, 0}, {30, 0.2f, 30}, {0.6f, 0.6f, 0.6f, 1}, engine::ShaderKind::Lit);
        auto* crate = AddBox("Crate", {3, 0.5f, 6}, {1, 1, 1}, {0.6f, 0.4f, 0.2f, 1}, engine::ShaderKind::Lit);
        crate->Owner()->AddComponent<Driver>();
        auto* car = world.CreateObject("Car", city);
        car->AddComponent<Driver>();
        body = AddBox("Body", {0, 3, 0}, {1, 1, 1}, {0.8f, 0.1f, 0.1f, 1}, engine::ShaderKind::Lit);
        auto* wheel = AddBox("Wheel", {-5, 3, 0}, {1, 1, 1}, {0.1f, 0.1f, 0.1f, 1}, engine::ShaderKind::Lit);
        for (auto* r : {ground, crate, body, wheel}) r->Owner()->SetParent(r == body || r == wheel ? car : city, false);
        body->castShadow = true;
        // Another car, far down the road: too far for its shadow to be drawn.
        AddBox("FarCar", {0, 3, -150}, {1, 1, 1}, {0.8f, 0.1f, 0.1f, 1}, engine::ShaderKind::Lit)->castShadow = true;
        camera->Owner()->SetLocalPosition({0, 9, -9});
        camera->Owner()->SetLocalRotation(engine::Quat::LookRotation(Vec3{0, -9, 10}.Normalized()));
    }
    // The brightness of the ground point (x, 0, z) in the frame.
    int GroundAt(const Image2D& image, float x, float z) const {
        const engine::Mat4 vp = camera->ProjectionMatrix(float(kWidth) / kHeight) * camera->ViewMatrix();
        const Vec3 p{x, 0, z};
        const Vec3 clip = vp.TransformPoint(p);
        const float w = vp.TransformW(p);
        const int px = int((clip.x / w * 0.5f + 0.5f) * kWidth), py = int((0.5f - clip.y / w * 0.5f) * kHeight);
        const Rgb c = PixelAt(image, px, py);
        return c.r + c.g + c.b;
    }
    // Where the sun's ray through the middle of a box at (x, 3, 0) meets the ground.
    float ShadowX(float x) const { return x + 3 * light->Direction().x / -light->Direction().y; }

    engine::DirectionalLight* light = nullptr;
    engine::MeshRenderer* body = nullptr;
};

TEST_P(RenderGlShadows, TheSunsShadowFallsAlongItsRaysOntoTheStillScenery) {
    for (int level : {1, 2}) {
        renderer.SetQualityLevel(level);
        const Image2D image = Draw();
        const int lit = GroundAt(image, -2.5f, 3);
        EXPECT_LT(GroundAt(image, ShadowX(0), 0), lit * 3 / 4) << "no shadow of the body at quality " << level;
        EXPECT_LT(GroundAt(image, ShadowX(-5), 0), lit * 3 / 4) << "no shadow of the wheel at quality " << level;
        // Straight below the body (where a blob would be), in front of its shadow and on the
        // side away from the sun, the ground stays in the sun.
        EXPECT_GT(GroundAt(image, 0, 0), lit * 9 / 10) << "quality " << level;
        EXPECT_GT(GroundAt(image, ShadowX(0), 2.5f), lit * 9 / 10) << "quality " << level;
        EXPECT_GT(GroundAt(image, -ShadowX(0), 0), lit * 9 / 10) << "quality " << level;
        EXPECT_EQ(renderer.Stats().shadowCasters, 2) << "body and wheel, not the crate or the far car, at quality " << level;
    }
    EXPECT_EQ(renderer.ShadowMapSize(), 2048);

    // The shadow goes where the body goes.
    body->Owner()->SetLocalPosition({0, 3, 2});
    const Image2D moved = Draw();
    EXPECT_LT(GroundAt(moved, ShadowX(0), 2), GroundAt(moved, -2.5f, 3) * 3 / 4);
    EXPECT_GT(GroundAt(moved, ShadowX(0), 0), GroundAt(moved, -2.5f, 3) * 9 / 10);
}

TEST_P(RenderGlShadows, QualityZeroDrawsABlobAndNoShadowMap) {
    renderer.SetQualityLevel(2);
    Draw();
    renderer.SetQualityLevel(0);
    const Image2D image = Draw();
    EXPECT_EQ(renderer.ShadowMapSize(), 0) << "the shadow map is kept at quality 0";
    EXPECT_EQ(renderer.Stats().shadowCasters, 0);
    const int lit = GroundAt(image, -2.5f, 3);
    EXPECT_GT(GroundAt(image, ShadowX(0), 0), lit * 9 / 10) << "a shadow along the sun's rays at quality 0";
    EXPECT_LT(GroundAt(image, 0, 0), lit * 9 / 10) << "no blob below the body";
}

TEST_P(RenderGl, QualityLevelsSetAntiAliasingOnlyWhenAllowed) {
    AddBox("Box", {0, 0, 5}, {2, 2, 2}, {1, 0.5f, 0, 1});
    renderer.SetQualityLevel(0);
    EXPECT_EQ(renderer.MsaaSamples(), 0);
    renderer.SetQualityLevel(2, false);
    EXPECT_EQ(renderer.QualityLevel(), 2);
    EXPECT_EQ(renderer.MsaaSamples(), 0) << "anti-aliasing changed without leave to do expensive work";
    renderer.SetQualityLevel(2, true);
    EXPECT_GT(renderer.MsaaSamples(), 1);
    EXPECT_TRUE(Near(PixelAt(Draw(), kWidth / 2, kHeight / 2), {1, 0.5f, 0, 1}));
}

TEST_P(RenderGl, AShortViewDistancePullsTheFogInSoNothingIsCutOff) {
    auto* settings = world.CreateObject("Atmosphere")->AddComponent<engine::RenderSettings>();
    settings->fog = true;
    settings->fogStart = 50;
    settings->fogEnd = 1000;
    settings->fogColor = {0.8f, 0.7f, 0.6f, 1};
    camera->farClip = 100;
    AddBox("NearTheFarPlane", {0, 0, 98}, {60, 60, 1}, {0, 0, 1, 1}, engine::ShaderKind::Lit);
    EXPECT_TRUE(Near(PixelAt(Draw(), kWidth / 2, kHeight / 2), settings->fogColor, 12))
        << "just inside a 100 m view the world has faded into the fog";
}

TEST_P(RenderGl, FogAndSkyFillTheDistance) {
    auto* settings = world.CreateObject("Atmosphere")->AddComponent<engine::RenderSettings>();
    settings->fog = true;
    settings->fogStart = 10;
    settings->fogEnd = 50;
    settings->fogColor = {0.8f, 0.7f, 0.6f, 1};
    AddBox("Distant", {0, 0, 80}, {20, 20, 1}, {0, 0, 1, 1}, engine::ShaderKind::Lit);
    AddBox("Close", {-3, 0, 5}, {1, 1, 1}, {0, 0, 1, 1});
    const Image2D image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2, kHeight / 2), settings->fogColor)) << "beyond the fog's end";
    const int closeX = kWidth / 2 - int(3.0f / (4.5f * std::tan(0.5236f)) * kHeight / 2);
    EXPECT_TRUE(Near(PixelAt(image, closeX, kHeight / 2), {0, 0, 1, 1})) << "before the fog's start";
    // Where nothing is drawn the sky shows, not the camera's clear colour, and it is bluer
    // overhead than at the horizon.
    camera->Owner()->SetLocalRotation(engine::Quat::Euler(-60, 0, 0));
    const Image2D up = Draw();
    const Rgb top = PixelAt(up, kWidth / 2, 2), low = PixelAt(up, kWidth / 2, kHeight - 2);
    EXPECT_FALSE(Near(top, kClear, 10));
    EXPECT_GT(top.b - top.r, low.b - low.r);
}

TEST_P(RenderGl, UiDrawsOnTopClippedAndFollowsImageVersions) {
    AddBox("Box", {0, 0, 5}, {2, 2, 2}, {1, 1, 1, 1});
    auto image = std::make_shared<Image2D>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            uint8_t* p = image->Pixel(x, y);
            p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
        }
    engine::UiDrawList ui;
    // Laid out at twice the frame's size: the renderer scales it down.
    ui.screenWidth = kWidth * 2;
    ui.screenHeight = kHeight * 2;
    auto quad = [](float x0, float y0, float x1, float y1, Color c, std::array<engine::UiVertex, 4>& out) {
        out = {engine::UiVertex{x0, y0, 0, 0, c}, {x1, y0, 1, 0, c}, {x1, y1, 1, 1, c}, {x0, y1, 0, 1, c}};
    };
    std::array<engine::UiVertex, 4> full, corner;
    quad(0, 0, float(ui.screenWidth), float(ui.screenHeight), {1, 1, 1, 1}, full);
    // Clipped to the top-left quarter of the screen, which a flipped scissor would miss.
    ui.AddQuad(full.data(), image.get(), {0, 0, float(ui.screenWidth) / 2, float(ui.screenHeight) / 4});
    quad(float(ui.screenWidth) - 100, float(ui.screenHeight) - 100, float(ui.screenWidth), float(ui.screenHeight),
         {0, 0, 0, 0.5f}, corner);
    ui.AddQuad(corner.data(), nullptr, {});
    Image2D frame = Draw(&ui);
    EXPECT_TRUE(Near(PixelAt(frame, 20, 10), {1, 0, 0, 1})) << "the UI is not over the world";
    EXPECT_TRUE(Near(PixelAt(frame, 20, kHeight - 10), kClear)) << "the clip is upside down";
    EXPECT_TRUE(Near(PixelAt(frame, kWidth / 2 + 10, 10), kClear)) << "the clip let the quad through";
    EXPECT_TRUE(Near(PixelAt(frame, kWidth / 2, kHeight / 2), {1, 1, 1, 1})) << "the world is gone under the UI";
    EXPECT_TRUE(Near(PixelAt(frame, kWidth - 10, kHeight - 10), {kClear.r * 0.5f, kClear.g * 0.5f, kClear.b * 0.5f, 1}));

    for (size_t i = 0; i < image->rgba.size(); i += 4) image->rgba[i] = 0, image->rgba[i + 1] = 255;
    EXPECT_TRUE(Near(PixelAt(Draw(&ui), 20, 10), {1, 0, 0, 1})) << "pixels changed without a new version";
    image->MarkChanged();
    EXPECT_TRUE(Near(PixelAt(Draw(&ui), 20, 10), {0, 1, 0, 1})) << "a new version was not uploaded";
}

TEST_P(RenderGl, ABurstDrawsWhereItIsAndHidesBehindSolidThings) {
    auto* emitter = world.CreateObject("Burst")->AddComponent<engine::ParticleEmitter>();
    emitter->Owner()->SetLocalPosition({0, 0, 6});
    emitter->rate = 0;
    emitter->startSpeed = 0;
    emitter->startSize = emitter->endSize = 1.5f;
    emitter->startColor = emitter->endColor = {1, 0.1f, 0.1f, 1};
    emitter->Emit(20);
    ASSERT_GT(emitter->ParticleCount(), 0);
    Image2D image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2, kHeight / 2), {1, 0.1f, 0.1f, 1}, 12));
    EXPECT_TRUE(Near(PixelAt(image, 10, kHeight / 2), kClear)) << "the puff spreads past its 1.5 m";
    EXPECT_GE(renderer.Stats().particles, 1);

    // Added light brightens what is behind it instead of covering it.
    emitter->additive = true;
    emitter->startColor = emitter->endColor = {0, 0.5f, 0, 1};
    image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2, kHeight / 2), {kClear.r, 1, kClear.b, 1}, 12));

    // Depth-tested: a box nearer the camera hides the particles behind it.
    const Color boxColor{0.9f, 0.8f, 0.1f, 1};
    AddBox("Wall", {0, 0, 3}, {1, 1, 0.2f}, boxColor);
    image = Draw();
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2, kHeight / 2), boxColor));
}

INSTANTIATE_TEST_SUITE_P(Contexts, RenderGl, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Desktop33"; });
INSTANTIATE_TEST_SUITE_P(Contexts, RenderGlShadows, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Desktop33"; });

TEST(RenderWindow, NoDisplayFailsWithAHintAtHeadless) {
    // Without a display SDL falls back to an invisible driver; that must not pass for a window.
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* n : names) {
        const char* v = std::getenv(n);
        saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
        unsetenv(n);
    }
    engine::Window window;
    std::string error;
    const bool opened = window.Open({}, error);
    for (const auto& [n, v] : saved) {
        if (v) setenv(n.c_str(), v->c_str(), 1);
    }
    EXPECT_FALSE(opened);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_FALSE(window.IsOpen());
}

} // namespace
