/*
 * Checks how animation keys are sampled, how a clip turns running time into its own time, and how
 * a clip is read from JSON. Keys and clips are built by hand, so no world or animator is needed
 * and the expected values can be worked out on paper.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationJson.h"

namespace {

using engine::Json;
using engine::Keyframe;
using engine::Quat;
using engine::Vec3;

// Keys at 0.25 (x = 0) and 0.75 (x = 2) of a one-second clip, looped or played once.
TEST(AnimationClip, InterpolatesPositionsAndWrapsLoopsFromTheLastKeyToTheFirst) {
    const std::vector<Keyframe<Vec3>> keys = {{0.25f, {0, 0, 0}}, {0.75f, {2, 0, 0}}};
    struct Case {
        float time;
        bool loop;
        float x;
    };
    // At 0.6 s the sample is 0.35 / 0.5 = 0.7 of the way, so x is 1.4. When looped, the gap from
    // 0.75 round to 1.25 is also 0.5 s long: 0.125 lies three quarters along it, so x has fallen
    // from 2 to 0.5.
    const Case cases[] = {
        {0.5f, false, 1.0f},   // half-way between the keys
        {0.6f, true, 1.4f},
        {0.1f, false, 0.0f},   // before the first key, held
        {0.9f, false, 2.0f},   // after the last key, held
        {0.875f, true, 1.5f},  // a quarter of the way from the last key back round to the first
        {0.0f, true, 1.0f},    // the loop's start is half-way round
        {0.125f, true, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::SampleKeys(keys, c.time, 1.0f, c.loop).x, c.x, 1e-5f) << c.time << (c.loop ? " looped" : "");
}

TEST(AnimationClip, SlerpsRotationsAtAnEvenRate) {
    const std::vector<Keyframe<Quat>> keys = {{0, Quat::Euler(0, 0, 0)}, {1, Quat::Euler(0, 120, 0)}};
    // The quarter points matter: a plain normalised blend would also be right half-way, but not
    // there.
    for (float t : {0.25f, 0.5f, 0.75f}) {
        const Quat q = engine::SampleKeys(keys, t, 1.0f, false);
        const Quat expected = Quat::Euler(0, 120 * t, 0);
        EXPECT_NEAR(q.y, expected.y, 1e-5f) << t;
        EXPECT_NEAR(q.w, expected.w, 1e-5f) << t;
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5f);
    }
}

TEST(AnimationClip, LocalTimeWrapsLoopsAndHoldsTheEndsOfOneShots) {
    engine::AnimationClip clip;
    clip.length = 0.8f;
    // Two full rounds of 0.8 s take 1.6 s, which leaves 0.4 s.
    EXPECT_NEAR(clip.LocalTime(2.0f), 0.4f, 1e-5f);
    clip.loop = false;
    EXPECT_EQ(clip.LocalTime(2.0f), 0.8f);
    EXPECT_EQ(clip.LocalTime(-1.0f), 0.0f);
}

TEST(AnimationClip, ReadsFromData) {
    const Json data = Json::parse(R"({
        "length": 1, "loop": false,
        "tracks": {"Hips/LegL": {"rotation": [[0, [90, 0, 0]], [1, [0, 0, 0, 1]]], "scale": [[0.5, [1, 2, 1]]]}},
        "events": [{"time": 0.5, "call": "Say", "arg": "hi"}, {"time": 0.2, "call": "Step"}]})");
    const auto clip = engine::ReadAnimationClip(data, "walk.clip.json");
    ASSERT_EQ(clip->tracks.size(), 1u);
    const engine::BoneTrack& track = clip->tracks[0];
    EXPECT_EQ(track.path, "Hips/LegL");
    EXPECT_EQ(track.Channels(), engine::kChannelRotation | engine::kChannelScale);
    // Three numbers in a rotation key are Euler angles in degrees; four are the quaternion itself,
    // with w last.
    EXPECT_NEAR(engine::AngleBetween(track.rotation[0].value, Quat::Euler(90, 0, 0)), 0, 0.05f);
    EXPECT_EQ(track.rotation[1].value, Quat::Identity());
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].method, "Step") << "events are kept in time order";
    EXPECT_EQ(std::get<std::string>(clip->events[1].arg), "hi");
}

} // namespace
