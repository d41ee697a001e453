#pragma once
// Small worlds for the walking avatar's tests: ground, slopes and ledges made of boxes, a
// character on them, and the keys held while frames run (one physics step each).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/avatar/AvatarController.h"

namespace platform::avatar::test {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

inline constexpr float kFrame = 0.02f; // one physics step per frame

class AvatarScene {
public:
    engine::World world;

    engine::PhysicsWorld& Physics() { return engine::PhysicsWorld::Get(world); }

    SceneObject* Box(const std::string& name, const Vec3& center, const Vec3& size,
                     const Quat& rotation = Quat::Identity()) {
        SceneObject* o = world.CreateObject(name);
        o->SetLocalPosition(center);
        o->SetLocalRotation(rotation);
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }

    // Ground whose top is y = 0.
    SceneObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

    // A ramp `degrees` steep rising towards +Z from the ground at z = `foot`, `length` metres
    // along its face and 6 wide.
    SceneObject* Slope(float degrees, float foot = 0, float length = 20) {
        const Quat tilt = Quat::AxisAngle(Vec3::Right(), -degrees);
        const float thickness = 1;
        const Vec3 lowEdgeOfTop{0, 0, foot};
        const Vec3 center = lowEdgeOfTop - tilt * Vec3{0, thickness / 2, -length / 2};
        SceneObject* ramp = Box("Slope", center, {6, thickness, length}, tilt);
        EXPECT_LT(ramp->Up().z, 0) << "the ramp must rise towards +Z";
        return ramp;
    }

    // The point on the ramp's face `along` metres up it from its foot.
    static Vec3 OnSlope(const SceneObject* ramp, float along, float length = 20) {
        return ramp->TransformPoint({0, 0.5f, -length / 2 + along});
    }

    AvatarController* Character(const Vec3& feet, const std::string& name = "Avatar") {
        SceneObject* o = world.CreateObject(name);
        o->SetLocalPosition(feet);
        return o->AddComponent<AvatarController>();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.RunFrame(kFrame);
    }
    void RunSeconds(float seconds) { Run(int(seconds / kFrame + 0.5f)); }

    void Press(const std::string& key) { world.input().QueueKey(key, true); }
    void Release(const std::string& key) { world.input().QueueKey(key, false); }
    // Holds the key for that long, then lets it go.
    void Hold(const std::string& key, float seconds) {
        Press(key);
        RunSeconds(seconds);
        Release(key);
    }
};

} // namespace platform::avatar::test
