// World transforms are cached per object; these check that a cached value never outlives the
// local values, parents and physics poses it was made from.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using engine::Mat4;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using engine::test::ExpectNear;

// The world matrix the slow way: every level's local values, multiplied down from the root.
Mat4 ChainedMatrix(const SceneObject& object) {
    // The product starts in the object's own space and each parent goes on the left, so a point
    // passes through the nearest level first and the root last. For the wheel this gives car *
    // body * wheel.
    Mat4 m = Mat4::TRS(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        m = Mat4::TRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * m;
    return m;
}

// Compares the world values an object reports with the chain rebuilt from locals. Reading them
// also fills the caches, so a test that calls this before a change has something stale to catch
// afterwards.
void ExpectWorldFromLocals(const SceneObject& object) {
    const Mat4 expected = ChainedMatrix(object);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(object.WorldMatrix().m[i], expected.m[i], 1e-4f) << object.Name() << " [" << i << "]";
    ExpectNear(object.WorldPosition(), expected.TransformPoint({}), 1e-4f);
    ExpectNear(object.TransformPoint({1, 2, 3}), expected.TransformPoint({1, 2, 3}), 1e-4f);
    // The rotation is multiplied up from the quaternions and not taken from the matrix, where
    // uneven scale distorts the axes.
    Quat rotation = object.LocalRotation();
    for (const SceneObject* p = object.Parent(); p; p = p->Parent()) rotation = p->LocalRotation() * rotation;
    EXPECT_LT(engine::AngleBetween(object.WorldRotation(), rotation), 0.1f) << object.Name(); // degrees; acos is coarse near 0
}

class SceneTransform : public ::testing::Test {
protected:
    // The world comes first because members are initialised in order and the three objects below
    // are created in it.
    engine::World world;
    SceneObject* car = world.CreateObject("Car");
    SceneObject* body = world.CreateObject("Body", car);
    SceneObject* wheel = world.CreateObject("Wheel", body);

    void SetUp() override {
        car->SetLocalPosition({10, 0, 5});
        body->SetLocalPosition({0, 1, 0});
        body->SetLocalRotation(Quat::Euler(0, 90, 0));
        wheel->SetLocalPosition({1, -0.5f, 1.5f});
        wheel->SetLocalRotation(Quat::Euler(0, 0, 90));
        for (SceneObject* o : {car, body, wheel}) ExpectWorldFromLocals(*o); // caches filled
    }
};

TEST_F(SceneTransform, ChangesAboveReachEveryCachedDescendant) {
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"root moved", [&] { car->SetLocalPosition({-4, 2, 30}); }},
        {"root turned", [&] { car->SetLocalRotation(Quat::Euler(10, -35, 5)); }},
        {"root scaled unevenly", [&] { car->SetLocalScale({2, 1, 0.5f}); }},
        {"middle turned", [&] { body->SetLocalRotation(Quat::Euler(0, 20, 0)); }},
        {"world position set on the leaf", [&] { wheel->SetWorldPosition({3, 3, 3}); }},
        {"world rotation set in the middle", [&] { body->SetWorldRotation(Quat::Euler(0, 180, 0)); }},
    };
    // The changes pile up: nothing is reset between cases, so the later ones run under a moved,
    // turned and unevenly scaled root. The check that closes one round fills the caches for the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t wheelVersion = wheel->TransformVersion();
        c.change();
        EXPECT_GT(wheel->TransformVersion(), wheelVersion) << "the leaf did not see the change";
        for (SceneObject* o : {car, body, wheel}) ExpectWorldFromLocals(*o);
    }
    // The table turned the middle object after placing the leaf, so the leaf has since moved off
    // that point. Setting it again tests the way back from world to local through a turned,
    // unevenly scaled root.
    wheel->SetWorldPosition({3, 3, 3});
    ExpectNear(wheel->WorldPosition(), {3, 3, 3}, 1e-4f);

    // A change below leaves the objects above as they were.
    const uint64_t carVersion = car->TransformVersion();
    wheel->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(car->TransformVersion(), carVersion);
}

TEST_F(SceneTransform, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    SceneObject* trailer = world.CreateObject("Trailer");
    trailer->SetLocalPosition({0, 0, -20});
    trailer->SetLocalRotation(Quat::Euler(0, -45, 0));
    trailer->SetLocalScale({2, 2, 2});
    ExpectWorldFromLocals(*trailer);

    const Vec3 worldBefore = wheel->WorldPosition();
    const Quat rotationBefore = wheel->WorldRotation();
    wheel->SetParent(trailer, true);
    ExpectNear(wheel->WorldPosition(), worldBefore, 1e-4f);
    EXPECT_LT(engine::AngleBetween(wheel->WorldRotation(), rotationBefore), 0.1f);
    // The trailer's scale is 2, so keeping a world scale of 1 takes a local scale of 0.5.
    ExpectNear(wheel->WorldScale(), {1, 1, 1}, 1e-5f);
    ExpectWorldFromLocals(*wheel);

    const Vec3 local = wheel->LocalPosition();
    wheel->SetParent(body, false);
    // Compared exactly, since keeping the local pose means leaving the stored numbers alone; it is
    // the world values that may change.
    EXPECT_EQ(wheel->LocalPosition(), local);
    ExpectWorldFromLocals(*wheel);

    // Moving a whole branch to the root: what was under it follows.
    body->SetParent(nullptr, false);
    ExpectWorldFromLocals(*body);
    ExpectWorldFromLocals(*wheel);
    // Without a parent no rounding may creep in, hence the tolerance of 0.
    ExpectNear(body->WorldPosition(), body->LocalPosition(), 0);
}

TEST_F(SceneTransform, PointsGoThereAndBackEvenUnderUnevenScale) {
    // The quarter turns from SetUp swap axes between levels: the wheel's x axis runs along the
    // car's y, so it shrinks by 0.5 and is not doubled. The inverse has to undo the levels in the
    // opposite order.
    car->SetLocalScale({2, 0.5f, 3});
    for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 2, 3}, Vec3{-7, 0.25f, 40}}) {
        const Vec3 world = wheel->TransformPoint(p);
        ExpectNear(wheel->InverseTransformPoint(world), p, 1e-3f);
    }
    // A flattened axis cannot be undone: the point lands on the plane, not at infinity.
    body->SetLocalScale({1, 0, 1});
    const Vec3 back = wheel->InverseTransformPoint({12, 7, 9});
    EXPECT_TRUE(engine::IsFinite(back));
    ExpectWorldFromLocals(*wheel);
}

TEST(SceneTransformPhysics, BodyWritesMoveTheCachedWorldOfTheObjectAndItsChildren) {
    engine::test::PhysicsScene s;
    SceneObject* crate = s.Crate("Crate", {0, 20, 0});
    SceneObject* lamp = s.Object("Lamp", {0, 1, 0}, crate);
    const Vec3 lampStart = lamp->WorldPosition();
    const uint64_t version = lamp->TransformVersion();
    // The test does not write to the lamp from here on, so its version and world position have to
    // follow from the crate, which the physics body moves.
    s.Run(30);
    EXPECT_GT(lamp->TransformVersion(), version);
    EXPECT_LT(crate->WorldPosition().y, 19.0f) << "the crate did not fall";
    ExpectNear(lamp->WorldPosition(), crate->TransformPoint({0, 1, 0}), 1e-4f);
    EXPECT_LT(lamp->WorldPosition().y, lampStart.y - 1.0f);

    // A script that moves the object puts the body there, and the world values agree.
    crate->SetWorldPosition({5, 30, 0});
    s.Run(1);
    // Just x is compared, since the crate is free to go on falling in y.
    EXPECT_NEAR(crate->WorldPosition().x, 5, 1e-3f);
    ExpectNear(lamp->WorldPosition(), crate->TransformPoint({0, 1, 0}), 1e-4f);
}

} // namespace
