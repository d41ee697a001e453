#pragma once
// Small career scenes built in the test: objects are made inactive so a test can wire their
// fields the way scene data would before their hooks run, then switched on.
#include <string>
#include <vector>

#include "career/CareerManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "tests/GameWorld.h"

class CareerWorld : public GameWorld {
protected:
    // An inactive object at the root of the active scene or under `parent`.
    engine::SceneObject* Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    // The run's career manager with the mega-ramp, parking and a third world.
    CareerManager* Career() {
        engine::SceneObject* o = Object("CareerManager");
        auto* career = o->AddComponent<CareerManager>();
        career->WorldsPrefsIds = {"A", "P", "C"};
        career->WorldsLevelsNumber = {20, 15, 10};
        career->WorldsSceneName = {"GameScene", "GameScene", "TestAlani"};
        o->SetActive(true);
        return career;
    }

    // A car as the zones see it: root (with body and sync) > "Body" > "BodyCollider" tagged
    // "Araba". Online the sync is enabled and tells whose car it is.
    struct Car {
        engine::SceneObject* root;
        engine::BoxCollider* body;
    };
    Car MakeCar(engine::SceneObject* parent, bool online = false, bool mine = true, const std::string& tag = "Araba") {
        engine::SceneObject* root = world.CreateObject("Car", parent);
        root->AddComponent<engine::Rigidbody>();
        auto* sync = root->AddComponent<platform::NetworkCarSync>();
        sync->isMine = mine;
        sync->SetEnabled(online);
        engine::SceneObject* shell = world.CreateObject("Body", root);
        engine::SceneObject* collider = world.CreateObject("BodyCollider", shell);
        collider->SetTag(tag);
        return {root, collider->AddComponent<engine::BoxCollider>()};
    }

    int Coins() { return prefs().GetInt("DahiliPara"); }
};
