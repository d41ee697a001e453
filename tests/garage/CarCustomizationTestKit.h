#pragma once
// The real car prefabs in a bare world: a scene of the chosen name, a car instantiated from
// the content folder, and short ways to read what its parts show.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/scene/SceneManager.h"
#include "garage/CarCustomization.h"
#include "garage/CustomizationKeys.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

class CarWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
        // Free ride unless a test says otherwise: no career bonus on the engine.
        prefs().SetInt("GameplayType", 2);
        InScene("GameScene");
    }

    void InScene(const std::string& name) {
        world.Scenes().SetBuildList({"GameScene", "Menu"});
        ASSERT_TRUE(world.Scenes().LoadSceneFromData(name, engine::Json{{"objects", engine::Json::array()}}));
    }
    // Car `number` ("Golf-" + number), created and activated; its first frame is still to come.
    CarCustomization* Spawn(int number = 1) {
        engine::SceneObject* car = world.Resources().Instantiate("Golf-" + std::to_string(number));
        EXPECT_NE(car, nullptr);
        return car ? car->GetComponent<CarCustomization>() : nullptr;
    }
    // Spawned and through its first frame, so it is dressed.
    CarCustomization* Dressed(int number = 1) {
        CarCustomization* car = Spawn(number);
        Frame();
        return car;
    }
    void Frame() { world.RunFrame(1.0f / 60.0f); }
    engine::PrefsStore& prefs() { return world.Prefs(); }

    static engine::Material* Material(engine::SceneObject* o, size_t index = 0) {
        auto* renderer = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
        return renderer ? renderer->GetMaterial(index) : nullptr;
    }
    static engine::Material* Body(CarCustomization& car) { return Material(car.CarBodyColor.Get()); }
    static engine::Material* Sticker(CarCustomization& car, size_t i) { return Material(car.Stickers[i].Get()); }
    static engine::MeshRenderer* Rim(CarCustomization& car, size_t i) {
        return car.Wheels[i]->FindChild("wheel")->GetComponent<engine::MeshRenderer>();
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }
    static float Suspension(const engine::Ref<platform::WheelCollider>& wheel) { return wheel->suspensionDistance; }

    engine::World world;
};
