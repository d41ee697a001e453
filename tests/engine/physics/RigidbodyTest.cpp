/*
 * Steps rigid bodies through a simulated scene and compares their velocity, pose, sleep state and
 * log output with values worked out by hand. Each test builds its own PhysicsScene, sets bodies
 * up, calls Run to advance a number of fixed steps, and reads the result from the body or from its
 * scene object. Forces wait for the next step, so a Run must come between applying one and
 * checking it. The expected numbers rest on a step of 0.02 s: 50 steps make one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::test {
namespace {

// A floating ball: mass 2 kg, radius 0.5 m, so its inertia is 0.4 m r² = 0.2 kg·m².
struct Ball {
    // Gravity is off and angular drag is zeroed, so all motion comes from what the test applies
    // and the expected spins need no damping term.
    explicit Ball(PhysicsScene& s) {
        object = s.Object("Ball", {0, 10, 0});
        object->AddComponent<SphereCollider>();
        body = s.Body(object, 2.0f, false);
        body->angularDrag = 0;
    }
    // Both pointers are borrowed: Ball frees neither, and they are good only while the scene
    // passed in is alive.
    SceneObject* object;
    Rigidbody* body;
};

TEST(RigidbodyTest, DragScalesVelocityEveryStep) {
    PhysicsScene s;
    Ball ball(s);
    ball.body->drag = 0.5f;
    ball.body->angularDrag = 2.0f;
    ball.body->SetVelocity({10, 0, 0});
    ball.body->SetAngularVelocity({0, 3, 0});
    constexpr int kSteps = 50;
    s.Run(kSteps);
    // Drag divides the velocity by (1 + drag * step) once per step rather than subtracting from
    // it. Here 10 / 1.01^50 is about 6.08 m/s, and the spin below is 3 / 1.04^50, about 0.42
    // rad/s.
    EXPECT_NEAR(ball.body->Velocity().x, 10 * std::pow(1 / (1 + 0.5f * kStep), kSteps), 1e-3f);
    EXPECT_NEAR(ball.body->AngularVelocity().y, 3 * std::pow(1 / (1 + 2.0f * kStep), kSteps), 1e-3f);
}

// One row of the force mode table. The name becomes the test's suffix, so it must be unique and
// hold only letters, digits or underscores.
struct ForceCase {
    const char* name;
    // Picks AddTorque over AddForce, and with it which of the two velocities should change.
    bool torque;
    ForceMode mode;
    Vec3 expectedChange; // after one step, for an argument of 1 along X on the ball
};

class RigidbodyForceModeTest : public testing::TestWithParam<ForceCase> {};

TEST_P(RigidbodyForceModeTest, VelocityChangeAfterOneStep) {
    const ForceCase& c = GetParam();
    PhysicsScene s;
    Ball ball(s);
    s.Run(1); // joined and at rest
    if (c.torque) ball.body->AddTorque({1, 0, 0}, c.mode);
    else ball.body->AddForce({1, 0, 0}, c.mode);
    EXPECT_EQ(ball.body->Velocity(), Vec3{}) << "forces wait for the step";
    s.Run(1);
    ExpectNear(c.torque ? ball.body->AngularVelocity() : ball.body->Velocity(), c.expectedChange, 1e-4f);
    // The other velocity must stay at zero: a push through the centre may not turn the ball, nor a
    // pure torque move it.
    ExpectNear(c.torque ? ball.body->Velocity() : ball.body->AngularVelocity(), {}, 1e-6f);
}

// Force and Acceleration are spread over the step, so they carry a factor kStep; Force and Impulse
// are divided by mass or inertia. For an argument of 1 that gives 0.01, 0.5, 0.02 and 1 m/s along
// the 2 kg ball, and 0.1, 5, 0.02 and 1 rad/s for its inertia of 0.2.
INSTANTIATE_TEST_SUITE_P(Modes, RigidbodyForceModeTest,
                         testing::Values(ForceCase{"Force", false, ForceMode::Force, {1 / 2.0f * kStep, 0, 0}},
                                         ForceCase{"Impulse", false, ForceMode::Impulse, {1 / 2.0f, 0, 0}},
                                         ForceCase{"Acceleration", false, ForceMode::Acceleration, {kStep, 0, 0}},
                                         ForceCase{"VelocityChange", false, ForceMode::VelocityChange, {1, 0, 0}},
                                         ForceCase{"TorqueForce", true, ForceMode::Force, {1 / 0.2f * kStep, 0, 0}},
                                         ForceCase{"TorqueImpulse", true, ForceMode::Impulse, {1 / 0.2f, 0, 0}},
                                         ForceCase{"TorqueAcceleration", true, ForceMode::Acceleration, {kStep, 0, 0}},
                                         ForceCase{"TorqueVelocityChange", true, ForceMode::VelocityChange, {1, 0, 0}}),
                         [](const testing::TestParamInfo<ForceCase>& info) { return info.param.name; });

TEST(RigidbodyTest, ForceAtPositionPushesAndTurns) {
    PhysicsScene s;
    Ball ball(s);
    s.Run(1);
    // An upward impulse at the ball's +X side: lifts it and spins it about +Z.
    ball.body->AddForceAtPosition({0, 1, 0}, ball.body->WorldCenterOfMass() + Vec3{0.5f, 0, 0}, ForceMode::Impulse);
    s.Run(1);
    // 1 N·s over 2 kg gives 0.5 m/s, the same as if the impulse had gone through the centre.
    ExpectNear(ball.body->Velocity(), {0, 0.5f, 0}, 1e-4f);
    // The arm (0.5, 0, 0) crossed with the impulse (0, 1, 0) is 0.5 about +Z; divided by the
    // inertia 0.2 that makes 2.5 rad/s.
    ExpectNear(ball.body->AngularVelocity(), {0, 0, 0.5f / 0.2f}, 1e-3f);
}

TEST(RigidbodyTest, ForcesAddedBeforeJoiningAreKept) {
    PhysicsScene s;
    SceneObject* o = s.Object("Late", {0, 5, 0});
    auto* body = s.Body(o, 4.0f, false); // joins before it has a collider or its final mass
    // No step has run yet, so the impulse has to be held until the body enters the simulation.
    body->AddForce({8, 0, 0}, ForceMode::Impulse);
    o->AddComponent<BoxCollider>();
    s.Run(1);
    // 8 N·s over 4 kg is 2 m/s, so the kept impulse acts on the mass given to the body.
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-4f);
}

TEST(RigidbodyTest, GravityOnOffAndWorldGravity) {
    PhysicsScene s;
    Rigidbody* falling = s.Crate("Falling", {0, 100, 0})->GetComponent<Rigidbody>();
    Rigidbody* floating = s.Crate("Floating", {10, 100, 0}, false)->GetComponent<Rigidbody>();
    constexpr int kSteps = 25;
    s.Run(kSteps);
    // 25 steps are half a second, so the speed is about -4.9 m/s.
    EXPECT_NEAR(falling->Velocity().y, -9.81f * kStep * kSteps, 1e-3f);
    // Compared exactly: without gravity or contact the body must not drift by even a rounding
    // error.
    EXPECT_EQ(floating->Velocity(), Vec3{});
    EXPECT_EQ(floating->Owner()->LocalPosition(), (Vec3{10, 100, 0}));

    s.Physics().SetGravity({0, 0, 5});
    floating->useGravity = true;
    // The crate keeps its downward speed when gravity turns to +Z, so only the change since here
    // is compared: 5 * 0.5 s = 2.5 m/s.
    const Vec3 before = falling->Velocity();
    s.Run(kSteps);
    ExpectNear(falling->Velocity() - before, {0, 0, 5 * kStep * kSteps}, 1e-3f);
    ExpectNear(floating->Velocity(), {0, 0, 5 * kStep * kSteps}, 1e-3f);
}

TEST(RigidbodyTest, FreezeAllHoldsThePose) {
    PhysicsScene s;
    SceneObject* o = s.Crate("Frozen", {0, 5, 0});
    o->SetLocalRotation(Quat::Euler(0, 30, 0));
    auto* body = o->GetComponent<Rigidbody>();
    // The velocity and the torque given next must both come to nothing, as must gravity over the
    // whole run.
    body->constraints = RigidbodyConstraints::FreezeAll;
    body->SetVelocity({3, 0, 0});
    body->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    // A crate dropped on it bounces off instead of pushing it.
    s.Crate("Dropped", {0.3f, 7, 0});
    s.Run(100);
    // The position must come back bit for bit; only the rotation gets a tolerance.
    EXPECT_EQ(o->LocalPosition(), (Vec3{0, 5, 0}));
    EXPECT_LT(AngleBetween(o->LocalRotation(), Quat::Euler(0, 30, 0)), 1e-3f);
    // The frozen crate's top is at 5.5 m, so a one-metre crate lying on it has its centre near 6
    // m. Had it fallen past or pushed the other down, it would be lower.
    EXPECT_GT(s.world.FindByName("Dropped")->LocalPosition().y, 5.9f);
}

TEST(RigidbodyTest, FreezePositionAxisKeepsTheOthers) {
    PhysicsScene s;
    Rigidbody* body = s.Crate("Slider", {0, 5, 0})->GetComponent<Rigidbody>();
    // The frozen Y axis has to cancel both gravity and the 3 m/s upward start, while X runs on: 2
    // m/s for one second is 2 m.
    body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    body->SetVelocity({2, 3, 0});
    s.Run(50);
    ExpectNear(body->Owner()->LocalPosition(), {2.0f, 5, 0}, 1e-3f);
}

TEST(RigidbodyTest, KinematicFollowsItsObjectAndPushesBodies) {
    PhysicsScene s;
    s.Ground();
    SceneObject* pusher = s.Object("Pusher", {-3, 1, 0});
    s.Box(pusher, {1, 2, 2});
    Rigidbody* kinematic = s.Body(pusher);
    kinematic->isKinematic = true;
    SceneObject* crate = s.Crate("Crate", {0, 0.5f, 0});
    s.Run(10);
    EXPECT_EQ(pusher->LocalPosition(), (Vec3{-3, 1, 0})) << "gravity does not move a kinematic body";

    // Moved by script: it goes there, no questions asked.
    pusher->SetLocalPosition({-2, 1, 0});
    s.Run(1);
    EXPECT_EQ(pusher->LocalPosition(), (Vec3{-2, 1, 0}));
    // The box is 1 m wide, so its near face is at x = -2.5, which is 1.5 m from the ray's start.
    // This shows the collider moved along with the object.
    EXPECT_NEAR(s.Physics().Raycast({-4, 1, 0}, {1, 0, 0})->distance, 1.5f, 1e-3f);

    // Moved by MovePosition: it sweeps at 2 m/s and shoves the crate along.
    for (int i = 0; i < 100; ++i) {
        // The target is taken from where the object is now, so each call needs its own step: 100
        // moves of 0.04 m carry it from x = -2 to x = 2.
        kinematic->MovePosition(pusher->LocalPosition() + Vec3{2 * kStep, 0, 0});
        s.Run(1);
    }
    EXPECT_NEAR(pusher->LocalPosition().x, 2.0f, 1e-3f);
    // A moved kinematic body reports the speed of its move, 0.04 m in 0.02 s, although no velocity
    // was set.
    EXPECT_NEAR(kinematic->Velocity().x, 2.0f, 1e-2f);
    // The pusher's front face ends at x = 2.5, so the crate's centre should be near 3 or beyond;
    // the bound leaves slack for contact.
    EXPECT_GT(crate->LocalPosition().x, 2.4f);
}

TEST(RigidbodyTest, ScriptMoveTeleportsADynamicBody) {
    PhysicsScene s;
    Rigidbody* body = s.Crate("Crate", {0, 0, 0}, false)->GetComponent<Rigidbody>();
    body->SetVelocity({1, 0, 0});
    s.Run(5);
    body->Owner()->SetLocalPosition({50, 0, 0});
    s.Run(1);
    // The new position is taken up before the step moves the body, so one step of 1 m/s is added
    // to it: 50.02.
    EXPECT_NEAR(body->Owner()->LocalPosition().x, 50 + kStep, 1e-4f);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f) << "a teleport keeps the velocity";
}

TEST(RigidbodyTest, PoseIsWrittenAroundTheCentreOfMass) {
    PhysicsScene s;
    SceneObject* o = s.Crate("Lever", {0, 10, 0}, false);
    auto* body = o->GetComponent<Rigidbody>();
    body->centerOfMass = {1, 0, 0};
    body->SetAngularVelocity({0, 1, 0});
    s.Run(50); // turns about the point 1 m along +X
    ExpectNear(body->WorldCenterOfMass(), {1, 10, 0}, 1e-3f);
    // The object's origin circles the centre of mass, so its position has to be derived from the
    // body's rotation. Writing the centre of mass itself as the position would put this point 1 m
    // off.
    ExpectNear(o->LocalPosition() + o->LocalRotation() * Vec3{1, 0, 0}, {1, 10, 0}, 1e-3f);
    // One radian per second for a second is about 57 degrees; 45 leaves room for some loss of
    // spin.
    EXPECT_GT(AngleBetween(o->LocalRotation(), Quat::Identity()), 45.0f);
}

TEST(RigidbodyTest, SleepsAtRestAndWakesOnForce) {
    PhysicsScene s;
    s.Ground();
    Rigidbody* body = s.Crate("Crate", {0, 0.5f, 0})->GetComponent<Rigidbody>();
    // Four seconds, enough for the crate to settle and fall asleep.
    s.Run(200);
    EXPECT_TRUE(body->IsSleeping());
    const Vec3 rest = body->Owner()->LocalPosition();
    // 10 m/s less one step of gravity still lifts the crate by about 0.2 m in a single step.
    body->AddForce({0, 10, 0}, ForceMode::VelocityChange);
    s.Run(1);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_GT(body->Owner()->LocalPosition().y, rest.y);
}

TEST(RigidbodyTest, ChildCollidersMoveWithTheBody) {
    PhysicsScene s;
    SceneObject* car = s.Crate("Car", {0, 0, 0}, false);
    SceneObject* wing = s.Object("Wing", {0, 0, 3}, car);
    s.Box(wing, {4, 0.2f, 1});
    auto* body = car->GetComponent<Rigidbody>();
    body->SetVelocity({0, 5, 0});
    s.Run(10);
    // The ray comes down at z = 3, clear of the car's own box, so only the wing can be hit.
    auto hit = s.Physics().Raycast({0, 20, 3}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wing->GetComponent<BoxCollider>());
    EXPECT_EQ(hit->rigidbody, body);
    EXPECT_EQ(hit->collider->AttachedRigidbody(), body);
    // Ten steps at 5 m/s raise the car by 1 m, and half the wing's 0.2 m thickness is added on
    // top.
    EXPECT_NEAR(hit->point.y, 1.0f + 0.1f, 1e-3f);

    // Without its body the wing is static scenery where it was left (the body goes at the end
    // of the next frame, after one more step).
    s.world.Destroy(static_cast<Component*>(body));
    s.Run(10);
    EXPECT_EQ(wing->GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
    // The last step with the body adds 5 * 0.02 = 0.1 m, so the wing stays at 1.1 m.
    EXPECT_NEAR(wing->WorldPosition().y, 1.0f + 5 * kStep, 1e-4f);
    EXPECT_NEAR(s.Physics().Raycast({0, 20, 3}, {0, -1, 0})->point.y, wing->WorldPosition().y + 0.1f, 1e-3f);
}


// A NaN or infinity handed to a body (a force, a velocity, a move, a pose written on its object)
// is refused: the body goes on from its last good state, and the log says so once.
TEST(RigidbodyTest, RefusesNonFiniteValuesAndLogsOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The lambdas hold nan and inf by reference, so the table must not outlive them. A row without
    // a mode uses the call's default.
    const std::vector<std::pair<std::string, std::function<void(Rigidbody&)>>> cases = {
        {"force", [&](Rigidbody& b) { b.AddForce({nan, 0, 0}); }},
        {"impulse", [&](Rigidbody& b) { b.AddForce({0, inf, 0}, ForceMode::Impulse); }},
        {"torque", [&](Rigidbody& b) { b.AddTorque({0, 0, nan}); }},
        {"force at a position", [&](Rigidbody& b) { b.AddForceAtPosition({1, 0, 0}, {nan, 0, 0}); }},
        {"velocity", [&](Rigidbody& b) { b.SetVelocity({nan, nan, nan}); }},
        {"angular velocity", [&](Rigidbody& b) { b.SetAngularVelocity({inf, 0, 0}); }},
        {"move", [&](Rigidbody& b) { b.MovePosition({0, nan, 0}); }},
        {"turn", [&](Rigidbody& b) { b.MoveRotation({nan, 0, 0, 1}); }},
        {"object position", [&](Rigidbody& b) { b.Owner()->SetLocalPosition({nan, 0, 0}); }},
        {"object rotation", [&](Rigidbody& b) { b.Owner()->SetLocalRotation({0, nan, 0, 1}); }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        // A fresh scene for each row, so a log line already spent in one case cannot hide the next
        // one's.
        PhysicsScene s;
        Ball ball(s);
        ball.body->SetVelocity({1, 0, 0});
        s.Run(5);
        // Marks the log here so that lines from setup or earlier rows are not counted.
        const uint64_t from = Log::NextSequence();
        for (int i = 0; i < 3; ++i) {
            spoil(*ball.body);
            s.Run(1);
        }
        const Vec3 at = ball.object->WorldPosition(), v = ball.body->Velocity(), w = ball.body->AngularVelocity();
        // A failed ASSERT leaves the whole test, so the rows after it are not run.
        for (float f : {at.x, at.y, at.z, v.x, v.y, v.z, w.x, w.y, w.z}) ASSERT_TRUE(std::isfinite(f));
        const Quat q = ball.object->WorldRotation();
        for (float f : {q.x, q.y, q.z, q.w}) ASSERT_TRUE(std::isfinite(f));
        EXPECT_NEAR(v.x, 1.0f, 1e-4f) << "the body lost its good motion";
        // Five good steps and three spoiled ones at 1 m/s make 0.16 m. The tolerance of 0.05
        // allows up to two steps of lost travel, not a jump or a reset.
        EXPECT_NEAR(at.x, 8 * kStep, 0.05f) << "the body left its path";
        int refusals = 0;
        for (const Log::Line& line : Log::LinesSince(from))
            refusals += line.level == LogLevel::Error && line.text.find("non-finite") != std::string::npos;
        // Three bad calls, one line: a repeat on the same body must stay quiet.
        EXPECT_EQ(refusals, 1);
    }
}

} // namespace
} // namespace engine::test
