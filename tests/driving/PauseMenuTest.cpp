// The pause menu nearly stops the game and silences it; every way out runs it at full speed and
// volume again, and the scene jumps go where they say.
#include "driving/PauseMenu.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/GameWorld.h"

namespace {

using engine::SceneObject;

// Calls the pause menu's methods in a loaded scene and checks what they leave in the time scale,
// the listener's volume, the menu's objects and the scene loading. The fixture hides the panel and
// the loading object first, so finding one active shows that the menu opened it. PauseExit pauses
// before every case, so each way out has something to restore.
class Pause : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Load("BigScene");
        SceneObject* owner = world.CreateObject("PauseMenu");
        menu = owner->AddComponent<PauseMenu>();
        menu->PauseMenuPaneli = world.CreateObject("PausePanel", owner);
        menu->PauseMenuPaneli->SetActive(false);
        menu->Loading = world.CreateObject("Loading", owner);
        menu->Loading->SetActive(false);
    }
    PauseMenu* menu = nullptr;
};

TEST_F(Pause, PausingAlmostStopsTimeAndSilencesTheGame) {
    menu->DuraklatButon();
    EXPECT_TRUE(menu->PauseMenuPaneli->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.000001f);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
}

// One way out and the trace it leaves: loadsAtOnce is looked at first, then a route is searched
// for in the log, and an empty route means that only the panel closes.
struct Exit {
    const char* method;
    const char* route; // the loader's log line, or the scene loaded at once, or none
    bool loadsAtOnce;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Exit's namespace;
// failures then show the method's name instead of the struct's raw bytes.
void PrintTo(const Exit& exit, std::ostream* out) { *out << exit.method; }
class PauseExit : public Pause, public testing::WithParamInterface<Exit> {};

TEST_P(PauseExit, RunsTheGameAtFullSpeedAndVolume) {
    const Exit exit = GetParam();
    menu->DuraklatButon();
    const uint64_t from = engine::Log::NextSequence();
    // The method is called by name through the type registry, so one that can't be invoked that
    // way stops the case here.
    ASSERT_TRUE(engine::TypeRegistry::Get().Invoke(*menu, exit.method));
    // Speed and volume are checked before any wait for a scene, so the method itself must restore
    // them.
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    if (exit.loadsAtOnce) {
        EXPECT_TRUE(menu->Loading->activeSelf());
        EXPECT_TRUE(RunUntilScene(exit.route, 3));
    } else if (*exit.route) {
        EXPECT_TRUE(engine::Log::ContainsSince(exit.route, from));
    } else {
        EXPECT_FALSE(menu->PauseMenuPaneli->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, PauseExit,
                         testing::Values(Exit{"DevamEtButon", "", false},
                                         Exit{"YenidenBasla", "Loading GameScene through LoadScreen", false},
                                         Exit{"YenidenBaslaTestAlani", "TestAlani", true},
                                         Exit{"RestartThisScene", "Loading BigScene through LoadScreen", false},
                                         Exit{"AnaMenuyeDon", "Loading Menu through LoadScreen", false},
                                         Exit{"GoToMap", "Loading GameScene through LoadScreen", false}),
                         [](const testing::TestParamInfo<Exit>& info) { return std::string(info.param.method); });

TEST_F(Pause, GoToMapStoresFreeRideBeforeTheCityLoads) {
    // Starts from a different value, so the 2 read below must have been stored by GoToMap.
    prefs().SetInt("GameplayType", 0);
    menu->GoToMap();
    EXPECT_EQ(ActiveScene(), "BigScene") << "the load is still to come";
    EXPECT_EQ(prefs().GetInt("GameplayType"), 2);
}

} // namespace
