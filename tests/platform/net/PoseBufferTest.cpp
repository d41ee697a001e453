/*
 * Checks what a buffer of timed poses answers for a moment before, between or after its samples.
 * The tests fill a fresh buffer, then look at its size or at the pose Evaluate writes for a given
 * time.
 */
#include <gtest/gtest.h>

#include "platform/net/PoseBuffer.h"

namespace {

using engine::Quat;
using engine::Vec3;
using platform::net::Pose;
using platform::net::PoseBuffer;
using platform::net::PoseSample;

// One angle turns the root about y and the child about x, so a mix-up of the two shows.
PoseSample At(double t, float x, float yawDegrees) {
    return {t, {{x, 0, 0}, Quat::Euler(0, yawDegrees, 0)}, {{{0, 0, 0}, Quat::Euler(yawDegrees, 0, 0)}}};
}

float Yaw(const Quat& q) { return q.ToEuler().y; }

TEST(NetPoseBuffer, BlendsBetweenTheSamplesAroundTheMoment) {
    PoseBuffer buffer;
    buffer.Add(At(1.0, 0, 0));
    buffer.Add(At(1.1, 1, 20));
    buffer.Add(At(1.2, 3, 40));
    PoseSample out;
    // 1.15 is halfway from 1.1 to 1.2: x is (1 + 3) / 2 = 2 and yaw (20 + 40) / 2 = 30.
    ASSERT_TRUE(buffer.Evaluate(1.15, 0.3, out));
    EXPECT_NEAR(out.root.position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(Yaw(out.root.rotation), 30.0f, 0.05f);
    ASSERT_EQ(out.children.size(), 1u);
    EXPECT_NEAR(engine::AngleBetween(out.children[0].rotation, Quat::Euler(30, 0, 0)), 0.0f, 0.05f);

    ASSERT_TRUE(buffer.Evaluate(0.5, 0.3, out));
    EXPECT_EQ(out.root.position.x, 0.0f) << "before the oldest: the oldest";
}

TEST(NetPoseBuffer, ASampleOlderThanTheNewestIsIgnored) {
    PoseBuffer buffer;
    buffer.Add(At(2.0, 10, 0));
    buffer.Add(At(1.5, -50, 0));
    // An equal time adds no second sample either.
    buffer.Add(At(2.0, -50, 0));
    EXPECT_EQ(buffer.Size(), 1u);
    for (int i = 0; i < 100; ++i) buffer.Add(At(3.0 + i, 0, 0));
    EXPECT_EQ(buffer.Size(), PoseBuffer::kCapacity);
}

TEST(NetPoseBuffer, PastTheNewestItCoastsAtTheLastVelocityForALimitedTime) {
    PoseBuffer buffer;
    buffer.Add(At(1.0, 0, 0));
    buffer.Add(At(1.1, 1, 10)); // 10 m/s, 100 degrees/s
    PoseSample out;
    ASSERT_TRUE(buffer.Evaluate(1.2, 0.3, out));
    EXPECT_NEAR(out.root.position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(Yaw(out.root.rotation), 20.0f, 0.05f);
    EXPECT_NEAR(engine::AngleBetween(out.children[0].rotation, Quat::Euler(10, 0, 0)), 0.0f, 0.05f)
        << "children hold their newest pose";

    // The 0.3 s limit counts from the newest sample: x is 1 + 10 * 0.3 = 4, yaw 10 + 100 * 0.3 =
    // 40.
    ASSERT_TRUE(buffer.Evaluate(5.0, 0.3, out));
    EXPECT_NEAR(out.root.position.x, 4.0f, 1e-4f) << "no further than the limit allows";
    EXPECT_NEAR(Yaw(out.root.rotation), 40.0f, 0.05f);
}

} // namespace
