// Nothing the game runs every frame may walk the whole scene: its cost would grow with every car
// and sign on the map. The real menu and a free ride with the car under way run for a while, and
// after their first frames no search may visit a single object. The drawn variant puts the
// renderer's look-ups (camera, lights, meshes, signs, outlines) through the same check.
#include <cstdlib>
#include <optional>

#include "app/game/ControlHolds.h"
#include "career/CareerKeys.h"
#include "career/PlayerCar.h"
#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/GameWorld.h"

namespace {

class PerFrameSearches : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        prefs().SetInt(Keys::GameplayType, GameContext::FreeRide);
        prefs().SetInt(CareerKeys::isMultiplayer, 0);
        prefs().SetInt(Keys::currentSelectedCar, 1);
        prefs().SetInt(Keys::PlayAsCop, 0); // the racer's car carries a health bar facing the camera
    }

    // Opens an offscreen GL window and a renderer to draw every frame; false where there is none.
    bool OpenRenderer() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowSettings settings;
        settings.width = 320;
        settings.height = 240;
        settings.hidden = true;
        settings.vsync = false;
        std::string error;
        if (!window.Open(settings, error) || !renderer.Init(window, error)) return false;
        drawing = true;
        return true;
    }
    void TearDown() override {
        if (!drawing) return;
        renderer.Shutdown();
        window.Close();
    }

    // One frame as the game runs it: the world's turn, then its picture and its sound.
    void GameFrame() {
        world.RunFrame(1.0f / 60.0f);
        if (drawing && world.ActiveSceneHasRunAFrame()) {
            engine::UiSystem& ui = engine::UiSystem::Instance();
            ui.SetScreenSize(320, 240);
            ui.BuildDrawList();
            renderer.Render(world, &ui.DrawList());
        }
        engine::AudioMixer::Instance().Advance(1.0f / 60.0f);
    }

    // Runs `settle` frames for the scene to set itself up (in free ride, until the driving
    // controls are up and the gas is held), then `frames` more, each of which must visit no
    // object in any search.
    void ExpectNoSearchesPerFrame(const std::string& scene, int settle, int frames) {
        int frame = 0;
        if (scene == "GameScene") {
            std::string refused;
            for (; frame < 600 && !thumbs.Hold(world, "gas", 1e9, refused); ++frame) GameFrame();
            ASSERT_LT(frame, 600) << "the driving controls never came up: " << refused;
        }
        for (int i = 0; i < settle; ++i, ++frame) GameFrame();
        for (int i = 0; i < frames; ++i) {
            const uint64_t before = world.ObjectsVisitedBySearches();
            GameFrame();
            ASSERT_EQ(world.ObjectsVisitedBySearches() - before, 0u)
                << scene << ", frame " << ++frame << " searched the scene";
        }
        EXPECT_EQ(ActiveScene(), scene);
        if (scene == "GameScene") {
            const platform::VehicleController* car = PlayerCar::ActiveVehicle();
            ASSERT_TRUE(car);
            EXPECT_GT(car->speed, 20) << "the car was to be under way";
        }
    }

    ControlHolds thumbs;
    engine::Window window;
    engine::Renderer renderer;
    bool drawing = false;
};

TEST_F(PerFrameSearches, FreeRideAndMenuSearchNothingOnceUnderWay) {
    Load("GameScene");
    ExpectNoSearchesPerFrame("GameScene", 30, 300);
    Load("Menu");
    ExpectNoSearchesPerFrame("Menu", 60, 120);
}

// Named for the GL tests, which the sanitizer run leaves out (the GL driver's own leaks).
TEST_F(PerFrameSearches, RenderGlDrawnFreeRideAndMenuSearchNothingOnceUnderWay) {
    if (!OpenRenderer()) GTEST_SKIP() << "no GL context here";
    Load("GameScene");
    ExpectNoSearchesPerFrame("GameScene", 30, 300);
    Load("Menu");
    ExpectNoSearchesPerFrame("Menu", 60, 120);
}

} // namespace
