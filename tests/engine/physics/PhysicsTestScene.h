/*
 * Builds and steps a World for the tests, and keeps what its objects report. A test creates
 * objects through PhysicsScene, adjusts the returned components, calls Run to let simulated time
 * pass, then reads positions, queries or recorder logs. The pointers handed out belong to the
 * world and end with their object or with the scene. What must survive that goes into a journal
 * owned by the test.
 */
#pragma once
// Small scenes for the physics tests: a world, objects with colliders and bodies, a behaviour
// that records the zone and impact events it receives, and a check for positions and velocities.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine::test {

// Fifty frames make one simulated second.
inline constexpr float kStep = 0.02f; // one physics step per frame

// The tolerance holds for each axis separately. A mismatch is reported without ending the test.
inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class EventRecorder : public Behaviour {
public:
    struct Entry {
        std::string kind; // "enter", "stay", "exit", "impact"
        std::string other;
        // Filled in for "impact" entries; zone events leave it at its defaults.
        Impact impact;
    };
    std::vector<Entry> log;
    // Also written here as "Receiver:kind:Other", for a log that outlives the receiver.
    std::vector<std::string>* journal = nullptr;
    // Optional hooks, run after the event is recorded, so the entry exists even if the hook
    // destroys the objects involved.
    std::function<void(Collider&)> onEnter;
    std::function<void(const Impact&)> onImpact;

    void OnZoneEnter(Collider& c) override {
        Record("enter", c.Owner()->Name());
        if (onEnter) onEnter(c);
    }
    void OnZoneStay(Collider& c) override { Record("stay", c.Owner()->Name()); }
    void OnZoneExit(Collider& c) override { Record("exit", c.Owner()->Name()); }
    void OnImpact(const Impact& impact) override {
        Record("impact", impact.otherObject->Name(), impact);
        if (onImpact) onImpact(impact);
    }

    // Names are stored as text and stay readable after the other object is gone. The pointers
    // inside the stored impact do not have that protection. A ball landing on the ground adds
    // "Ball:impact:Ground" to its journal.
    void Record(const std::string& kind, const std::string& other, const Impact& impact = {}) {
        log.push_back({kind, other, impact});
        if (journal) journal->push_back(Owner()->Name() + ":" + kind + ":" + other);
    }

    // An empty name counts events from any object: Count("impact") takes them all, Count("impact",
    // "Ball") those with Ball.
    int Count(const std::string& kind, const std::string& other = "") const {
        int n = 0;
        for (const Entry& e : log)
            if (e.kind == kind && (other.empty() || e.other == other)) ++n;
        return n;
    }
};

class PhysicsScene {
public:
    World world;

    // Looked up on each call and not kept, so it stays right after a test replaces the world's
    // physics.
    PhysicsWorld& Physics() { return PhysicsWorld::Get(world); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.RunFrame(kStep);
    }

    // The position is relative to the parent, or to the world when there is none.
    SceneObject* Object(const std::string& name, const Vec3& position, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent);
        o->SetLocalPosition(position);
        return o;
    }

    // Size is the full edge length. The fields are set after the component has joined the object,
    // so the simulation must pick up later changes to them.
    BoxCollider* Box(SceneObject* o, const Vec3& size, bool trigger = false) {
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }

    // A static box, solid or a trigger.
    SceneObject* StaticBox(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
        SceneObject* o = Object(name, position);
        Box(o, size, trigger);
        return o;
    }

    // Colliders on child objects count as part of this body too, unless they are under a body of
    // their own.
    Rigidbody* Body(SceneObject* o, float mass = 1.0f, bool gravity = true) {
        auto* body = o->AddComponent<Rigidbody>();
        body->mass = mass;
        body->useGravity = gravity;
        return body;
    }

    // A one-metre box body.
    SceneObject* Crate(const std::string& name, const Vec3& position, bool gravity = true, float mass = 1.0f) {
        SceneObject* o = Object(name, position);
        Box(o, Vec3::One());
        Body(o, mass, gravity);
        return o;
    }

    // One metre thick and centred at -0.5, so the top is at y = 0 and resting heights can be read
    // directly.
    SceneObject* Ground(float size = 100.0f) { return StaticBox("Ground", {0, -0.5f, 0}, {size, 1, size}); }

    EventRecorder* Recorder(SceneObject* o) { return o->AddComponent<EventRecorder>(); }
};

} // namespace engine::test
