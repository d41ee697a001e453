/*
 * Drives AudioSource components inside a real World and judges them by the samples its AudioMixer
 * writes, so no sound device is involved. The fixture registers clips with known values. Tests
 * then spawn sources, change fields or scene state, and call Listen, which makes the mixer pick up
 * the change and returns the settled left and right levels. Expected levels are products of clip
 * value, volume and distance gain, so a wrong factor shows up as a wrong number. Time passes for
 * the voices only through the mixer's Advance and Mix, which lets tests step past a clip's end
 * exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioRolloff;
using engine::AudioSource;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Exactly representable in binary and well below 1, so products such as 0.5 * 0.25 stay easy to
// compare.
constexpr float kLevel = 0.5f; // the "tone" clip's constant value

// A world with a listener at the origin facing +Z, and clips whose output is easy to read: a
// constant "tone" (loopable), a short constant "blip", and a "ramp" whose value is its position.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : mixer(world.Service<AudioMixer>()) {
        // 4800 frames at 48000 Hz last 0.1 s and hold one value, so neither pitch nor playback
        // position alters the level that is read.
        mixer.Clips().Add("tone", AudioClip(std::vector<float>(4800, kLevel), 1, 48000));
        // Only 10 ms long: a non-looping voice on it is over after a short Advance. Its 0.25
        // differs from the tone's 0.5, so a sum tells which of the two is sounding.
        mixer.Clips().Add("blip", AudioClip(std::vector<float>(480, 0.25f), 1, 48000));
        std::vector<float> ramp(20000);
        // Counting from 1 keeps even the first sample above zero; the last is 20000 * 2e-5 = 0.4.
        // Neighbouring samples differ by 2e-5, which lets a test measure playback speed from two
        // output frames.
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i + 1) * 2e-5f;
        mixer.Clips().Add("ramp", AudioClip(std::move(ramp), 1, 48000));
        listener = world.CreateObject("Camera");
        listener->AddComponent<AudioListener>();
    }

    // The source loops but is not started: a test sets its fields first and then calls Play. The
    // position is local, so with a parent it is relative to that parent.
    AudioSource* Spawn(const std::string& clip, Vec3 position = {}, SceneObject* parent = nullptr) {
        SceneObject* object = world.CreateObject("Source", parent);
        object->SetLocalPosition(position);
        auto* source = object->AddComponent<AudioSource>();
        source->clip = clip;
        source->loop = true;
        return source;
    }

    // One frame of bookkeeping, then the steady level of each channel after any ramp.
    struct Levels {
        float left, right;
    };
    // Advance(0) applies changed fields and transforms without letting time pass. The mix then
    // runs 16 frames beyond the fade and only the last frame is returned, since earlier ones may
    // still be gliding from the previous level.
    Levels Listen() {
        mixer.Advance(0);
        // Two floats per frame, left then right, which is why the last two entries are the final
        // frame.
        std::vector<float> out(2 * (AudioMixer::kFadeFrames + 16));
        mixer.Mix(out.data(), AudioMixer::kFadeFrames + 16);
        return {out[out.size() - 2], out[out.size() - 1]};
    }

    // Must stay declared before mixer: members are initialised in declaration order, and the mixer
    // reference is obtained from this world.
    engine::World world;
    AudioMixer& mixer;
    SceneObject* listener = nullptr;
};

TEST_F(AudioSourceTest, ComesFromSceneDataWithItsFieldsAndMethods) {
    const auto scene = engine::Json::parse(R"({"objects": [
        {"name": "Ears", "components": [{"type": "AudioListener"}]},
        {"name": "Siren", "position": [0, 0, 4], "components": [{"type": "AudioSource", "clip": "tone",
            "volume": 0.5, "pitch": 1.5, "loop": true, "playOnAwake": true, "spatialBlend": 1,
            "minDistance": 2, "maxDistance": 30, "rolloff": "linear", "mute": false,
            "ignoreListenerPause": true}]}]})");
    ASSERT_TRUE(world.Scenes().LoadSceneFromData("Street", scene));
    auto* source = world.FindByName("Siren")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, "tone");
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->minDistance, 2);
    EXPECT_FLOAT_EQ(source->maxDistance, 30);
    EXPECT_EQ(source->rolloff, AudioRolloff::Linear);
    EXPECT_TRUE(source->ignoreListenerPause);
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake";
    // The linear gain at 4 m is (30 - 4) / 28, about 0.929, so the level is 0.5 * 0.5 * 0.929,
    // about 0.232. The pitch of 1.5 has no effect on a constant clip.
    const Levels heard = Listen();
    EXPECT_NEAR(heard.left, kLevel * 0.5f * (1 - 2.0f / 28), 1e-4f) << "4 m away, linear from 2 to 30 m";

    // Calls the methods by name through the registry, with the clip name passed as a std::string.
    // Each isPlaying check confirms that the call reached this source and was not merely accepted.
    const auto& types = engine::TypeRegistry::Get();
    EXPECT_TRUE(types.Invoke(*source, "Stop"));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(types.Invoke(*source, "PlayOneShot", std::string("blip")));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(types.Invoke(*source, "Pause"));
    EXPECT_FALSE(source->isPlaying());

    auto bad = scene;
    // Index 1 is the Siren object. An unknown rolloff name has to fail the whole load instead of
    // falling back to a default.
    bad["objects"][1]["components"][0]["rolloff"] = "loud";
    EXPECT_FALSE(world.Scenes().LoadSceneFromData("Street", bad));
}

TEST_F(AudioSourceTest, PlaysOnAwakeEachTimeItBecomesActive) {
    AudioSource* quiet = Spawn("tone");
    EXPECT_FALSE(quiet->isPlaying());

    SceneObject* object = world.CreateObject("Radio");
    // Switched off before the component is added, so clip and playOnAwake are in place by the time
    // the source first becomes active.
    object->SetActive(false);
    auto* radio = object->AddComponent<AudioSource>();
    radio->clip = "tone";
    radio->playOnAwake = true;
    EXPECT_FALSE(radio->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(radio->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(radio->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(radio->isPlaying());
    // A voice left over from the first activation would add a second 0.5 here, so this also shows
    // that reactivating does not stack voices.
    EXPECT_NEAR(Listen().left, kLevel, 1e-6f);
}

TEST_F(AudioSourceTest, StopsWhenDeactivatedDisabledOrDestroyed) {
    struct Case {
        const char* name;
        // Performs the one action that should silence the source. It also gets the world, because
        // destroying and unloading go through it.
        std::function<void(engine::World&, AudioSource&)> end;
    };
    const Case cases[] = {
        {"object deactivated", [](auto&, AudioSource& s) { s.Owner()->SetActive(false); }},
        {"parent deactivated", [](auto&, AudioSource& s) { s.Owner()->Parent()->SetActive(false); }},
        {"disabled", [](auto&, AudioSource& s) { s.SetEnabled(false); }},
        {"object destroyed", [](engine::World& w, AudioSource& s) { w.Destroy(s.Owner()); w.RunFrame(0.02f); }},
        {"component destroyed", [](engine::World& w, AudioSource& s) { w.Destroy(&s); w.RunFrame(0.02f); }},
        {"scene unloaded", [](engine::World& w, AudioSource&) { w.Scenes().LoadSceneFromData("Empty", {{"objects", engine::Json::array()}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A Ref rather than a plain pointer, because the scene unload destroys the parent and the
        // check at the end of the loop must be able to notice that.
        engine::Ref<SceneObject> parent = world.CreateObject("Car");
        AudioSource* source = Spawn("tone", {}, parent.Get());
        source->Play();
        // Gives the source two voices, its clip and a one-shot, so the voice count of zero below
        // proves that both ended.
        source->PlayOneShot("ramp");
        ASSERT_GT(Listen().left, 0.0f);
        c.end(world, *source);
        // In some rows the source no longer exists at this point, so the checks ask the mixer and
        // never touch the source pointer.
        EXPECT_EQ(Listen().left, 0.0f);
        EXPECT_EQ(mixer.ActiveVoiceCount(), 0u);
        if (parent) world.Destroy(parent.Get()); // the unloaded scene took it already
        world.RunFrame(0.02f);
    }
}

TEST_F(AudioSourceTest, AttenuatesWithDistanceToTheListener) {
    struct Case {
        AudioRolloff rolloff;
        float minDistance, maxDistance, distance, blend, gain;
    };
    // Inverse gain is minDistance / distance with the distance held between minimum and maximum: 2
    // / 8 = 0.25, and at 200 m it is 1 / 50 = 0.02. Linear gain is (max - distance) / (max - min),
    // limited to 0 to 1: (12 - 4.5) / 10 = 0.75.
    const Case cases[] = {
        {AudioRolloff::Inverse, 1, 50, 0.5f, 1, 1},   {AudioRolloff::Inverse, 1, 50, 2, 1, 0.5f},
        {AudioRolloff::Inverse, 1, 50, 10, 1, 0.1f},  {AudioRolloff::Inverse, 2, 50, 8, 1, 0.25f},
        {AudioRolloff::Inverse, 1, 50, 200, 1, 0.02f}, // no quieter beyond the maximum
        {AudioRolloff::Linear, 1, 11, 0.5f, 1, 1},    {AudioRolloff::Linear, 1, 11, 6, 1, 0.5f},
        {AudioRolloff::Linear, 2, 12, 4.5f, 1, 0.75f}, {AudioRolloff::Linear, 1, 11, 11, 1, 0},
        {AudioRolloff::Linear, 1, 11, 40, 1, 0},
        {AudioRolloff::Inverse, 1, 50, 4, 0.5f, 0.625f}, // half 2D at 1, half placed at 0.25
        {AudioRolloff::Linear, 1, 11, 40, 0, 1},          // 2D ignores distance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance) + ", blend " + std::to_string(c.blend));
        // Placed on the listener's forward axis so that panning leaves both channels at full gain
        // and only distance matters.
        AudioSource* source = Spawn("tone", {0, 0, c.distance});
        source->spatialBlend = c.blend;
        source->rolloff = c.rolloff;
        source->minDistance = c.minDistance;
        source->maxDistance = c.maxDistance;
        source->Play();
        const Levels heard = Listen();
        EXPECT_NEAR(heard.left, kLevel * c.gain, 1e-5f);
        EXPECT_NEAR(heard.right, kLevel * c.gain, 1e-5f) << "straight ahead is centred";
        // Without this the looping tone would carry on and be added to the next row's level.
        world.Destroy(source->Owner());
        world.RunFrame(0.02f);
    }
}

TEST_F(AudioSourceTest, FollowsTheSourceAndTheListenerAsTheyMove) {
    AudioSource* source = Spawn("tone", {0, 0, 2});
    // Rolloff and distances keep their defaults; the levels below fit an inverse rolloff with a
    // minimum of 1 m: 1/2 at 2 m, 1/8 at 8 m, then 1/4 once the listener has moved to within 4 m.
    source->spatialBlend = 1;
    source->Play();
    EXPECT_NEAR(Listen().left, kLevel * 0.5f, 1e-5f);
    source->Owner()->SetLocalPosition({0, 0, 8});
    EXPECT_NEAR(Listen().left, kLevel * 0.125f, 1e-5f);
    listener->SetLocalPosition({0, 0, 4});
    EXPECT_NEAR(Listen().left, kLevel * 0.25f, 1e-5f);

    // To the listener's right, then behind its back after it turns round.
    source->Owner()->SetLocalPosition({1, 0, 4});
    // The source is now 1 m away, where distance gain is 1, so only panning remains. The squares
    // of the two gains add up to 2, the same as two centred channels at 1, so total power does not
    // change with direction.
    const float near = std::sqrt(1 + engine::AudioSpatializer::kMaxPan);
    const float far = std::sqrt(1 - engine::AudioSpatializer::kMaxPan);
    Levels heard = Listen();
    EXPECT_NEAR(heard.right, kLevel * near, 1e-4f);
    EXPECT_NEAR(heard.left, kLevel * far, 1e-4f);
    // Half a turn about the vertical axis swaps left and right without changing the distance, so
    // the same two gains must trade channels.
    listener->SetLocalRotation(Quat::Euler(0, 180, 0));
    heard = Listen();
    EXPECT_NEAR(heard.left, kLevel * near, 1e-4f);
    EXPECT_NEAR(heard.right, kLevel * far, 1e-4f);
}

TEST_F(AudioSourceTest, HearsTheLatestActiveListenerOnly) {
    AudioSource* source = Spawn("tone", {0, 0, 2});
    source->spatialBlend = 1;
    source->Play();
    // Taken before the second listener exists, so the search below cannot match an older log
    // message.
    const uint64_t from = engine::Log::NextSequence();
    SceneObject* second = world.CreateObject("Mirror");
    second->SetLocalPosition({0, 0, 10});
    second->AddComponent<AudioListener>();
    EXPECT_TRUE(engine::Log::ContainsSince("'Mirror' is the one heard", from));
    EXPECT_NEAR(Listen().left, kLevel * 0.125f, 1e-5f) << "8 m from the newer listener";
    second->SetActive(false);
    EXPECT_NEAR(Listen().left, kLevel * 0.5f, 1e-5f) << "back to the first";
    listener->SetActive(false);
    EXPECT_EQ(Listen().left, 0.0f) << "a placed sound needs ears";
    source->spatialBlend = 0;
    EXPECT_NEAR(Listen().left, kLevel, 1e-6f) << "a 2D one does not";
}

TEST_F(AudioSourceTest, FollowsFieldChangesWhilePlaying) {
    AudioSource* source = Spawn("ramp");
    source->Play();
    // Starts the voice at the old settings first, so the new volume and pitch reach a sound
    // already under way.
    mixer.Advance(0.01);
    source->volume = 0.25f;
    source->pitch = 2;
    mixer.Advance(0);
    std::vector<float> out(2 * (AudioMixer::kFadeFrames + 2));
    mixer.Mix(out.data(), AudioMixer::kFadeFrames + 2);
    // Both are left samples, one frame apart, taken just after the fade. At double pitch they
    // differ by 2 * 2e-5 * 0.25 = 1e-5, and dividing by the volume gives back the clip's own step.
    const float a = out[2 * AudioMixer::kFadeFrames], b = out[2 * AudioMixer::kFadeFrames + 2];
    EXPECT_NEAR((b - a) / 0.25f, 2 * 2e-5f, 1e-7f) << "two clip frames per frame at a quarter volume";

    source->mute = true;
    EXPECT_EQ(Listen().left, 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "muted sounds play on";

    source->loop = false;
    // Half a second at double pitch covers 1 s of clip, while the ramp lasts about 0.42 s.
    // Clearing loop on a playing voice must therefore let it end.
    mixer.Advance(0.5);
    EXPECT_FALSE(source->isPlaying()) << "20000 frames at double speed are over";
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndFollowItsControls) {
    AudioSource* source = Spawn("tone");
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot("blip", 2);
    // The one-shot's own scale of 2 multiplies the source volume: 0.25 * 0.5 * 2 = 0.25, on top of
    // 0.25 from the tone.
    EXPECT_NEAR(Listen().left, kLevel * 0.5f + 0.25f * 0.5f * 2, 1e-6f);
    mixer.Advance(0.02);
    EXPECT_TRUE(source->isPlaying()) << "the clip loops on after the one-shot";
    EXPECT_NEAR(Listen().left, kLevel * 0.5f, 1e-6f);

    source->Stop();
    // The source still has loop set, yet the one-shot ends further down: looping applies to the
    // clip, not to one-shots.
    source->PlayOneShot("blip");
    EXPECT_TRUE(source->isPlaying()) << "a one-shot alone is playing too";
    source->Pause();
    // A hundred times the blip's length. Had its position moved on during the pause, it would be
    // over before UnPause.
    mixer.Advance(1);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying()) << "held while paused";
    // Just over the blip's 10 ms, so it runs out once it is no longer held.
    mixer.Advance(0.011);
    EXPECT_FALSE(source->isPlaying());

    const uint64_t from = engine::Log::NextSequence();
    // Unknown names, whether passed to PlayOneShot or set as the clip, start nothing and leave a
    // log message naming the clip.
    source->PlayOneShot("nothing");
    source->clip = "nothing either";
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(engine::Log::ContainsSince("no clip named 'nothing'", from));
    EXPECT_TRUE(engine::Log::ContainsSince("no clip named 'nothing either'", from));
}

TEST_F(AudioSourceTest, ListenerPauseSilencesAllButMenuSounds) {
    AudioSource* game = Spawn("tone");
    AudioSource* menu = Spawn("blip");
    menu->ignoreListenerPause = true;
    game->Play();
    menu->Play();
    AudioListener::SetPause(true);
    EXPECT_TRUE(mixer.Paused());
    EXPECT_NEAR(Listen().left, 0.25f, 1e-6f) << "only the menu sound";
    EXPECT_TRUE(game->isPlaying()) << "silenced, not stopped";
    AudioListener::SetPause(false);
    AudioListener::SetVolume(0.5f);
    // Listener volume scales the menu sound too, although that one ignores the pause: (0.5 + 0.25)
    // * 0.5 = 0.375.
    EXPECT_NEAR(Listen().left, (kLevel + 0.25f) * 0.5f, 1e-6f);
}

} // namespace
