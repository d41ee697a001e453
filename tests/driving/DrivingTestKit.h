#pragma once
// A driving scene in a bare world: the scene's vehicle manager, the real car prefabs, and
// frames that move the sound on with the game as the game's loop does.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/scene/SceneManager.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

class DrivingWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
        prefs().SetInt("GameplayType", 2);
        world.Scenes().SetBuildList({"GameScene", "Menu"});
        ASSERT_TRUE(world.Scenes().LoadSceneFromData("GameScene", engine::Json{{"objects", engine::Json::array()}}));
        manager = world.CreateObject("VehicleSceneManager")->AddComponent<platform::VehicleSceneManager>();
    }
    // Car "Golf-<number>", created and registered as the player's; its first frame is to come.
    engine::SceneObject* PlayerCar(int number = 1) {
        engine::SceneObject* car = world.Resources().Instantiate("Golf-" + std::to_string(number));
        EXPECT_NE(car, nullptr);
        if (car) manager->RegisterPlayerVehicleObject(car);
        return car;
    }
    void Frame(float seconds = 1.0f / 60.0f) {
        world.RunFrame(seconds);
        engine::AudioMixer::Instance().Advance(seconds);
    }
    // Frames of a sixtieth of a second until `seconds` of game time have gone by.
    void RunFor(double seconds) {
        const double until = world.time().time + seconds;
        while (world.time().time < until) Frame();
    }
    engine::PrefsStore& prefs() { return world.Prefs(); }

    engine::World world;
    platform::VehicleSceneManager* manager = nullptr;
};
