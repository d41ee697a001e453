/*
 * Tests when impact events are sent, what they contain and what a handler may do. Recorders on
 * both objects of a pair log what each side receives. A solid hit must reach both sides with
 * mirrored normals, a pair without a solid simulated side must stay silent, and a handler may
 * destroy the objects that are colliding.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::test {
namespace {

TEST(PhysicsImpactTest, DroppedBallHitsGroundOnce) {
    PhysicsScene s;
    EventRecorder* ground = s.Recorder(s.Ground());
    // The default radius of 0.5 puts the ball's underside at 5 m, so it lands at sqrt(2 * 9.81 *
    // 5), about 9.9 m/s.
    SceneObject* ball = s.Object("Ball", {0, 5.5f, 0});
    ball->AddComponent<SphereCollider>();
    s.Body(ball, 3);
    EventRecorder* recorder = s.Recorder(ball);
    s.Run(300); // falls for about a second, then rests for the rest

    // Exactly one: neither a bounce nor the long rest may report again. These are asserts because
    // log[0] is read below.
    ASSERT_EQ(recorder->Count("impact"), 1);
    ASSERT_EQ(ground->Count("impact", "Ball"), 1);
    const Impact& hit = recorder->log[0].impact;
    EXPECT_EQ(hit.otherObject->Name(), "Ground");
    EXPECT_EQ(hit.otherCollider, s.world.FindByName("Ground")->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "towards the ball";
    EXPECT_NEAR(hit.point.y, 0.0f, 0.1f);
    // 5 m of fall: about 9.9 m/s, the ground coming up at the ball.
    EXPECT_NEAR(Dot(hit.relativeVelocity, hit.normal), 9.9f, 0.3f);
    const Impact& seen = ground->log[0].impact;
    // Each receiver gets the normal pointing towards itself, and the other side's velocity
    // relative to its own. Both flip together, so the dot product is positive on both sides.
    EXPECT_NEAR(seen.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(Dot(seen.relativeVelocity, seen.normal), 9.9f, 0.3f);
}

struct NoImpactCase {
    const char* name;
    bool kinematic;
    bool trigger;
};

class PhysicsNoImpactTest : public testing::TestWithParam<NoImpactCase> {};

// Only solid pairs with a simulated body make impacts.
TEST_P(PhysicsNoImpactTest, WithoutASolidSimulatedSide) {
    PhysicsScene s;
    EventRecorder* wall = s.Recorder(s.StaticBox("Wall", {0, 0, 0}, {1, 4, 4}, GetParam().trigger));
    SceneObject* mover = s.Crate("Mover", {-3, 0, 0}, false);
    auto* body = mover->GetComponent<Rigidbody>();
    body->isKinematic = GetParam().kinematic;
    EventRecorder* recorder = s.Recorder(mover);
    // Both ways of moving cover 0.05 m per frame, since 2.5 m/s * 0.02 s = 0.05. Over 100 frames
    // that takes the mover from x = -3 to about 2, through the wall between -0.5 and 0.5. The
    // velocity is set again each frame to hold that pace.
    for (int i = 0; i < 100; ++i) {
        if (body->isKinematic) body->MovePosition(mover->LocalPosition() + Vec3{0.05f, 0, 0});
        else body->SetVelocity({2.5f, 0, 0});
        s.Run(1);
    }
    // Without this, a mover that never reached the wall would pass as having no impacts.
    EXPECT_GT(mover->LocalPosition().x, 0.0f) << "it went into the wall";
    EXPECT_EQ(recorder->Count("impact") + wall->Count("impact"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsNoImpactTest,
                         testing::Values(NoImpactCase{"KinematicIntoStatic", true, false},
                                         NoImpactCase{"BodyIntoTrigger", false, true}),
                         [](const testing::TestParamInfo<NoImpactCase>& info) { return info.param.name; });

TEST(PhysicsImpactTest, HandlerMayDestroyBothSides) {
    PhysicsScene s;
    std::vector<std::string> journal;
    SceneObject* a = s.Crate("A", {0, 0, 0}, false);
    SceneObject* b = s.Crate("B", {3, 0, 0}, false);
    // The faces are 2 m apart, so at 5 m/s they meet after 0.4 s, about 20 of the 50 frames.
    a->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    EventRecorder* ra = s.Recorder(a);
    ra->journal = &journal;
    ra->onImpact = [&](const Impact& impact) {
        // The other side goes first, while its own event is still due, and then the receiver
        // itself, from inside its own handler.
        s.world.Destroy(impact.otherObject);
        s.world.Destroy(a);
    };
    s.Recorder(b)->journal = &journal;
    // The recorders are gone after this, so the result is read from the journal, which the test
    // owns.
    s.Run(50);
    EXPECT_EQ(journal, std::vector<std::string>{"A:impact:B"}) << "B, already being destroyed, hears nothing";
    EXPECT_EQ(s.Physics().BodyCount(), 0u);
    EXPECT_EQ(s.Physics().ColliderCount(), 0u);
}

} // namespace
} // namespace engine::test
