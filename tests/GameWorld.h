#pragma once
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/scene/SceneManager.h"
#include "platform/adsdk/AdNetwork.h"

// A headless world running the game's real content, with an in-memory store.
class GameWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.Scenes().SetContentDirectory(RAMPCITY_CONTENT_DIR);
        world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
        std::string error;
        ASSERT_TRUE(world.Scenes().LoadBuildList(error)) << error;
        world.Scenes().SetWaitForBackgroundLoads(true);
        // As in the play-throughs, the ad network is off unless a test turns it on.
        world.Service<platform::ads::AdNetwork>().settings.enabled = false;
    }

    void Load(const std::string& scene) { ASSERT_TRUE(world.Scenes().LoadSceneNow(scene)); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.0f / 60.0f);
    }
    // Runs frames until the active scene is `scene`, at most `limit` of them.
    bool RunUntilScene(const std::string& scene, int limit = 120) {
        for (int i = 0; i < limit && ActiveScene() != scene; ++i) Frames();
        return ActiveScene() == scene;
    }
    const std::string& ActiveScene() { return world.ActiveScene().Name(); }
    engine::PrefsStore& prefs() { return world.Prefs(); }

    engine::World world;
};
