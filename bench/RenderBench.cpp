// Frame cost of a typical street scene and the start-up time to the first frame, through
// whatever GL the machine has (llvmpipe on CI: set SDL_VIDEODRIVER=offscreen without a display).
// With RENDER_BENCH_SCREENSHOT=/tmp/render-demo.png the street scene's last frame is saved.
// BM_GameStartupToFirstFrame/Menu and /GameScene start the windowed game the way its main does
// (world and build list, the game's FrontEnd window, first scene) and run its frames until the first
// one is presented; GameScene starts in free ride.
// BM_CityWindowed720p/... draws the free ride city in the game's own 1280x720 window at quality 0
// (the phones' level, with its 120 m view; /High at quality 2, with the sun's shadow map and its
// own view distance), the player's car standing at one place of the city
// each: the start by the square, a downtown street among the towers, the approach to a
// signalled crossing, a residential street, the highway, the harbour's quay, the drag strip and
// the country road. The frame-rate cap is lifted, so "fps" is what the machine can draw; 30 is
// the budget at quality 0, 20 at quality 2. With CITY_BENCH_SCREENSHOTS=FOLDER each place's last
// frame is saved as NAME.png.
// BM_TestAreaEffectsWindowed720p/... does the same in the test area with the player's car
// driving on with every one of its effects on at once (both tyres smoking and raising dust, both
// sprays, the flame, a shower of sparks twice a second): more than any real moment shows, at
// quality 0 (Low) and 2 (High); "particles" is how many were alive at the end.
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/engine_bench --benchmark_filter=FirstFrame
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game/FrontEnd.h"
#include "app/game/GameLoop.h"
#include "career/CareerKeys.h"
#include "core/PrefsKeys.h"
#include "engine/app/StartupTimeline.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiDrawList.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace {

using engine::Color;
using engine::MeshShape;
using engine::Vec3;

engine::MeshRenderer* Add(engine::World& world, const char* name, MeshShape shape, Vec3 position, Vec3 size,
                          Color color, engine::SceneObject* parent = nullptr) {
    auto* o = world.CreateObject(name, parent);
    o->SetLocalPosition(position);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->SetColor(color);
    return r;
}

// A road between fields with a ramp, a few blocks, trees, a car in the air with its outline
// and shadow, a glass bus stop, fog and a sky.
void BuildStreet(engine::World& world) {
    auto* eye = world.CreateObject("Camera");
    eye->SetLocalPosition({-3, 4.5f, -13});
    eye->SetLocalRotation(engine::Quat::Euler(12, 8, 0));
    eye->AddComponent<engine::Camera>()->farClip = 400;

    auto* sun = world.CreateObject("Sun");
    sun->SetLocalRotation(engine::Quat::Euler(50, -35, 0));
    sun->AddComponent<engine::DirectionalLight>()->intensity = 0.85f;

    auto* settings = world.CreateObject("Atmosphere")->AddComponent<engine::RenderSettings>();
    settings->fog = true;
    settings->fogStart = 40;
    settings->fogEnd = 220;
    // The sky's sun stands where the light comes from: behind the camera, up and to the right.
    settings->skyMaterial->SetFloat("_Rotation", 145);
    settings->skyMaterial->SetFloat("_SunHeight", 50);

    Add(world, "Ground", MeshShape::Plane, {0, 0, 0}, {400, 0, 400}, {0.45f, 0.62f, 0.33f, 1});
    Add(world, "Road", MeshShape::Box, {0, 0.01f, 60}, {9, 0.02f, 240}, {0.27f, 0.28f, 0.31f, 1});
    for (int i = 0; i < 24; ++i)
        Add(world, "Stripe", MeshShape::Box, {0, 0.025f, -6.0f + i * 10.0f}, {0.25f, 0.02f, 4}, {0.95f, 0.92f, 0.8f, 1});
    Add(world, "Ramp", MeshShape::Wedge, {0, 1.1f, 22}, {6, 2.2f, 10}, {0.95f, 0.55f, 0.12f, 1});
    Add(world, "Crate", MeshShape::Box, {-6.5f, 1, 6}, {2, 2, 2}, {0.85f, 0.2f, 0.2f, 1});
    Add(world, "Crate", MeshShape::Box, {-6.5f, 2.75f, 6.3f}, {1.5f, 1.5f, 1.5f}, {0.95f, 0.8f, 0.2f, 1});
    Add(world, "Container", MeshShape::Box, {8, 1.5f, 14}, {3, 3, 7}, {0.2f, 0.45f, 0.85f, 1});
    Add(world, "Barrel", MeshShape::Cylinder, {-5.5f, 0.6f, 12}, {1, 1.2f, 1}, {0.3f, 0.7f, 0.5f, 1});
    Add(world, "Ball", MeshShape::Sphere, {5.5f, 0.8f, 3}, {1.6f, 1.6f, 1.6f}, {0.9f, 0.9f, 0.95f, 1})->segments = 10;
    for (int i = 0; i < 30; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float z = 30.0f + float(i) * 12.0f;
        const float h = 6.0f + float((i * 7) % 5) * 4.0f;
        Add(world, "Block", MeshShape::Box, {side * (16.0f + float(i % 3) * 3), h * 0.5f, z}, {8, h, 8},
            {0.75f - 0.05f * float(i % 4), 0.72f, 0.68f + 0.05f * float(i % 3), 1});
    }
    for (int i = 0; i < 12; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        auto* tree = world.CreateObject("Tree");
        tree->SetLocalPosition({side * 9.5f, 0, 2.0f + float(i) * 8});
        Add(world, "Trunk", MeshShape::Cylinder, {0, 1, 0}, {0.4f, 2, 0.4f}, {0.45f, 0.3f, 0.2f, 1}, tree)->segments = 6;
        Add(world, "Crown", MeshShape::Sphere, {0, 2.8f, 0}, {2.2f, 2.2f, 2.2f}, {0.2f, 0.55f, 0.25f, 1}, tree)->segments = 7;
    }
    auto* car = world.CreateObject("Car");
    car->SetLocalPosition({1.5f, 2.6f, 6});
    car->SetLocalRotation(engine::Quat::Euler(-8, 5, 0));
    auto* body = Add(world, "Body", MeshShape::Box, {0, 0, 0}, {2, 0.7f, 4}, {0.9f, 0.15f, 0.2f, 1}, car);
    body->castShadow = true;
    Add(world, "Cabin", MeshShape::Box, {0, 0.6f, -0.3f}, {1.7f, 0.55f, 2}, {0.95f, 0.95f, 0.95f, 1}, car);
    for (int i = 0; i < 4; ++i) {
        auto* wheel = Add(world, "Wheel", MeshShape::Cylinder, {i % 2 ? 1.05f : -1.05f, -0.35f, i < 2 ? 1.3f : -1.3f},
                          {0.7f, 0.3f, 0.7f}, {0.1f, 0.1f, 0.1f, 1}, car);
        wheel->Owner()->SetLocalRotation(engine::Quat::Euler(0, 0, 90));
    }
    car->AddComponent<engine::Outline>()->width = 3;
    auto* glass = Add(world, "Shelter glass", MeshShape::Box, {-4.2f, 1.3f, 1}, {0.08f, 2.2f, 3}, {0.6f, 0.85f, 1.0f, 0.35f});
    glass->GetMaterial()->doubleSided = true;
    Add(world, "Shelter roof", MeshShape::Box, {-4.6f, 2.45f, 1}, {1.2f, 0.1f, 3.2f}, {0.3f, 0.3f, 0.35f, 1});
}

// A top bar, a gradient badge and a button, the way the HUD draws.
struct Hud {
    engine::Image2D badge{64, 64};
    engine::UiDrawList list;
    Hud(int width, int height) {
        for (int y = 0; y < badge.height; ++y)
            for (int x = 0; x < badge.width; ++x) {
                uint8_t* p = badge.Pixel(x, y);
                const float dx = float(x) - 31.5f, dy = float(y) - 31.5f;
                const bool inside = dx * dx + dy * dy < 30.0f * 30.0f;
                p[0] = uint8_t(255 - y * 2), p[1] = uint8_t(180 + y), p[2] = 40, p[3] = inside ? 255 : 0;
            }
        list.screenWidth = width;
        list.screenHeight = height;
        const float w = float(width);
        Quad(0, 0, w, 56, {0, 0, 0, 0.45f}, nullptr, {});
        Quad(12, 4, 60, 52, {1, 1, 1, 1}, &badge, {});
        Quad(w - 220, 8, w - 20, 48, {0.15f, 0.65f, 0.95f, 0.9f}, nullptr, {w - 220, 8, 120, 40}); // clipped
    }
    void Quad(float x0, float y0, float x1, float y1, Color c, const engine::Image2D* image, engine::UiClipRect clip) {
        const engine::UiVertex v[4] = {{x0, y0, 0, 0, c}, {x1, y0, 1, 0, c}, {x1, y1, 1, 1, c}, {x0, y1, 0, 1, c}};
        list.AddQuad(v, image, clip);
    }
};

engine::WindowSettings Settings720p() {
    engine::WindowSettings s;
    s.width = 1280;
    s.height = 720;
    s.vsync = false;
    s.hidden = true;
    return s;
}

void BM_RenderStreet720p(benchmark::State& state) {
    engine::Window window;
    engine::Renderer renderer;
    std::string error;
    if (!window.Open(Settings720p(), error) || !renderer.Init(window, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer.SetQualityLevel(int(state.range(0)));
    engine::World world;
    BuildStreet(world);
    Hud hud(window.DrawableWidth(), window.DrawableHeight());
    renderer.Render(world, &hud.list); // uploads out of the way
    for (auto _ : state) {
        renderer.Render(world, &hud.list);
        window.SwapBuffers();
        renderer.Gl().Finish(); // count the GPU's work, not just queuing it
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.counters["triangles"] = renderer.Stats().triangles;
    state.SetLabel(window.Description());
    if (const char* path = std::getenv("RENDER_BENCH_SCREENSHOT"); path && state.range(0) == 2) {
        if (!renderer.Screenshot(path, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_RenderStreet720p)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// From starting SDL's video to the first frame shown: window, context, GL loading, shaders,
// first uploads and draw.
void BM_StartupToFirstFrame(benchmark::State& state) {
    engine::World world;
    BuildStreet(world);
    for (auto _ : state) {
        engine::Window window;
        engine::Renderer renderer;
        std::string error;
        if (!window.Open(Settings720p(), error) || !renderer.Init(window, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        renderer.Render(world, nullptr);
        window.SwapBuffers();
        renderer.Gl().Finish();
        state.PauseTiming();
        renderer.Shutdown();
        window.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The whole game's start, from an empty world to its first frame on screen. The first frame
// that draws may come after the frame-rate cap's wait of the frames before it (at most one
// frame's time each); "frames" counts them.
void BM_GameStartupToFirstFrame(benchmark::State& state, const char* scene) {
    int frames = 0;
    for (auto _ : state) {
        auto world = std::make_unique<engine::World>();
        auto frontEnd = std::make_unique<FrontEnd>();
        std::string error;
        if (!PrepareGameWorld(*world, RAMPCITY_CONTENT_DIR, false, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        world->Prefs().SetInt(Keys::GameplayType, 2);
        world->Prefs().SetInt(CareerKeys::isMultiplayer, 0);
        world->Prefs().SetInt(Keys::currentSelectedCar, 1);
        engine::StartupTimeline startup;
        if (!frontEnd->OpenWindow(engine::WindowSettings{}, startup, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (!world->Scenes().LoadSceneNow(scene)) {
            state.SkipWithError("the scene did not load");
            return;
        }
        frontEnd->Start(*world);
        float dt = kHeadlessFrameSeconds;
        for (frames = 1;; ++frames) {
            frontEnd->PumpEvents(*world);
            world->RunFrame(dt);
            const bool draws = world->ActiveSceneHasRunAFrame();
            const float measured = frontEnd->PresentAndWait(*world);
            dt = measured > 0 ? measured : kHeadlessFrameSeconds;
            if (draws) break;
            if (frames == 600) {
                state.SkipWithError("no frame drawn in 600 frames");
                return;
            }
        }
        state.PauseTiming();
        frontEnd.reset();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
struct CitySpot {
    const char* name;
    engine::Vec3 position;
    float heading; // degrees from +Z towards +X
};

// In the right-hand lane of each street, looking along it.
const CitySpot kCitySpots[] = {
    {"Start", {-43.25f, 0.6f, 120}, 0},
    {"Downtown", {-133.25f, 0.6f, -200}, 0},
    {"SignalledCrossing", {-223.25f, 0.6f, -255}, 0},
    {"Houses", {-673.25f, 0.6f, -100}, 0},
    {"Highway", {-300, 0.6f, 824.4f}, 90},
    {"Harbour", {-600, 0.6f, -750.25f}, 90},
    {"DragStrip", {60, 0.6f, -656.75f}, 90},
    {"CountryRoad", {676.9f, 0.6f, 849.5f}, 59.7f},
};

// The game in a 1280x720 window as a player starts it: the world prepared (prefs may be set
// before Show), the scene loaded and shown; each Frame is one the player would see.
struct WindowedGame {
    engine::World world;
    FrontEnd frontEnd;
    std::string error;

    bool Prepare() { return PrepareGameWorld(world, RAMPCITY_CONTENT_DIR, false, error); }
    bool Show(const char* scene) {
        engine::StartupTimeline startup;
        if (!frontEnd.OpenWindow(Settings720p(), startup, error)) return false;
        if (!world.Scenes().LoadSceneNow(scene)) {
            error = std::string("the scene ") + scene + " did not load";
            return false;
        }
        frontEnd.Start(world);
        return true;
    }
    void Frame() {
        frontEnd.PumpEvents(world);
        world.RunFrame(kHeadlessFrameSeconds);
        frontEnd.PresentAndWait(world);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

void BM_CityWindowed720p(benchmark::State& state, CitySpot spot, int kalite) {
    WindowedGame game;
    engine::World& world = game.world;
    if (!game.Prepare()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    world.Prefs().SetInt(Keys::GameplayType, 2);
    world.Prefs().SetInt(CareerKeys::isMultiplayer, 0);
    world.Prefs().SetInt(Keys::currentSelectedCar, 1);
    world.Prefs().SetInt(Keys::kalite, kalite); // 1 low (quality level 0) .. 3 high (level 2)
    for (const char* group : Keys::SceneryGroups) world.Prefs().SetInt(group, 1); // as a first run leaves them
    if (!game.Show("GameScene")) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    game.Frames(30); // the car is in and the settings applied
    auto* manager = platform::VehicleSceneManager::Instance();
    platform::VehicleController* car = manager ? manager->activePlayerVehicle.Get() : nullptr;
    if (!car) {
        state.SkipWithError("free ride spawned no player car");
        return;
    }
    car->Owner()->SetWorldPosition(spot.position);
    car->Owner()->SetWorldRotation(engine::Quat::Euler(0, spot.heading, 0));
    if (engine::Rigidbody* body = car->Body()) body->SetVelocity({});
    // The settings cap the game at 30 frames a second; the count is what the machine can draw.
    engine::QualitySettings::Instance().SetTargetFrameRate(0);
    game.Frames(90); // the car settles and the camera catches up
    for (auto _ : state) game.Frame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["quality"] = engine::QualitySettings::Instance().QualityLevel();
    if (const char* folder = std::getenv("CITY_BENCH_SCREENSHOTS")) {
        const std::string name = std::string(spot.name) + (kalite == 3 ? "-high" : "");
        if (!game.frontEnd.Screenshot(std::filesystem::path(folder) / (name + ".png"), game.error))
            state.SkipWithError(game.error.c_str());
    }
}
void BM_TestAreaEffectsWindowed720p(benchmark::State& state, int quality) {
    WindowedGame game;
    engine::World& world = game.world;
    if (!game.Prepare()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    world.Prefs().SetInt(Keys::currentSelectedCar, 1);
    if (!game.Show("TestAlani")) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    engine::Input& in = world.input();
    game.Frames(30);
    engine::QualitySettings::Instance().SetQualityLevel(quality);
    engine::QualitySettings::Instance().SetTargetFrameRate(0);
    auto* manager = platform::VehicleSceneManager::Instance();
    platform::VehicleController* car = manager ? manager->activePlayerVehicle.Get() : nullptr;
    if (!car) {
        state.SkipWithError("the test area spawned no player car");
        return;
    }
    // The car's own effects would switch most of them off again.
    if (auto* effects = dynamic_cast<engine::Behaviour*>(car->Owner()->GetComponentByTypeName("CarEffects")))
        effects->SetEnabled(false);
    const std::vector<engine::ParticleEmitter*> emitters = world.ActiveComponents<engine::ParticleEmitter>();
    for (engine::ParticleEmitter* e : emitters) e->emitting = true;
    engine::ParticleEmitter* sparks = nullptr;
    for (engine::ParticleEmitter* e : emitters)
        if (e->Owner()->Name() == "Sparks") sparks = e;
    in.QueueKey("up", true);
    game.Frames(120); // up to speed, every emitter full
    int frames = 0;
    for (auto _ : state) {
        if (sparks && frames++ % 30 == 0) sparks->Emit(40);
        game.Frame();
    }
    int particles = 0;
    for (engine::ParticleEmitter* e : world.ActiveComponents<engine::ParticleEmitter>()) particles += e->ParticleCount();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["quality"] = engine::QualitySettings::Instance().QualityLevel();
    state.counters["particles"] = particles;
    if (const char* folder = std::getenv("CITY_BENCH_SCREENSHOTS")) {
        const std::string name = "TestAreaEffects-" + std::to_string(quality) + ".png";
        if (!game.frontEnd.Screenshot(std::filesystem::path(folder) / name, game.error))
            state.SkipWithError(game.error.c_str());
    }
}
BENCHMARK_CAPTURE(BM_TestAreaEffectsWindowed720p, Low, 0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);
BENCHMARK_CAPTURE(BM_TestAreaEffectsWindowed720p, High, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

[[maybe_unused]] const bool kCityPlacesRegistered = [] {
    for (int kalite : {1, 3})
        for (const CitySpot& spot : kCitySpots) {
            const std::string name = std::string("BM_CityWindowed720p/") + spot.name + (kalite == 3 ? "/High" : "");
            benchmark::RegisterBenchmark(name.c_str(), BM_CityWindowed720p, spot, kalite)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(120);
        }
    return true;
}();

BENCHMARK_CAPTURE(BM_GameStartupToFirstFrame, Menu, "Menu")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_GameStartupToFirstFrame, GameScene, "GameScene")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
