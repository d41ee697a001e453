/*
 * Drives an AudioMixer by hand and checks the samples it gives out. Most tests call Play, Update
 * or Stop, then Mix, which stands in for the audio callback, and compare the output with values
 * worked out from the clip; ramp clips make a sample tell its own clip position. Mix moves
 * playback by frames, and Advance moves it by seconds when no device is open. Ended voices leave
 * the active list only in Advance, so tests call Advance(0) before they ask IsActive. The later
 * tests open SDL devices through environment variables and mix on a second thread.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::VoiceId;
using engine::VoiceSettings;

namespace {

constexpr int kRate = AudioMixer::kPreferredRate;
// Length in output frames of the ramp a voice goes through when it is silenced or brought back.
// Tests mix this many frames to get past a ramp before they look at steady output.
constexpr int kFade = AudioMixer::kFadeFrames;

// Sample i holds (i + 1) / 10000, so a mixed value tells which clip position was playing, and
// linear interpolation keeps that true between frames.
std::shared_ptr<const AudioClip> RampClip(size_t frames, int rate = kRate) {
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) samples[i] = float(i + 1) * 1e-4f;
    return std::make_shared<const AudioClip>(std::move(samples), 1, rate);
}
// Turns a sample back into a clip position: 0.0501 gives 501 - 1 = 500. It holds only for a single
// voice at gain 1 and full master volume, outside a fade, since any scaling would look like
// another position.
double RampPosition(float value) { return double(value) * 1e4 - 1; }

std::shared_ptr<const AudioClip> ConstantClip(float value, size_t frames = 4800) {
    return std::make_shared<const AudioClip>(std::vector<float>(frames, value), 1, kRate);
}

// The same gain goes to both channels; a test that needs them to differ sets gainLeft and
// gainRight itself.
VoiceSettings Settings(float gain = 1, float pitch = 1, bool loop = false) {
    VoiceSettings s;
    s.gainLeft = s.gainRight = gain;
    s.pitch = pitch;
    s.loop = loop;
    return s;
}

// Works on a copy, so the settings passed in can be used again to unpause.
VoiceSettings Paused(VoiceSettings s) {
    s.paused = true;
    return s;
}

// Two floats per frame, left and right in turn. Mix has to write every one of them, also where
// nothing plays.
std::vector<float> Mix(AudioMixer& mixer, int frames) {
    std::vector<float> out(size_t(frames) * 2, -7.0f); // stale data must be overwritten
    mixer.Mix(out.data(), frames);
    return out;
}

float Left(const std::vector<float>& out, size_t frame) { return out[2 * frame]; }
float Right(const std::vector<float>& out, size_t frame) { return out[2 * frame + 1]; }

TEST(AudioMixer, ScalesSamplesByVoiceGainTimesMasterVolume) {
    struct Case {
        float gain, master;
    };
    // The pairs include a gain of 0 and a master volume of 0: such a voice is silent but still has
    // to be accepted, so Play must return an id and not 0.
    for (const Case c : {Case{1, 1}, Case{0.5f, 1}, Case{1, 0.25f}, Case{0.3f, 0.6f}, Case{0, 1}, Case{1, 0}}) {
        SCOPED_TRACE("gain " + std::to_string(c.gain) + ", master " + std::to_string(c.master));
        AudioMixer mixer;
        mixer.SetMasterVolume(c.master);
        auto clip = RampClip(1000);
        ASSERT_NE(mixer.Play(clip, Settings(c.gain)), 0u);
        // The clip has 1000 frames, so the last 200 must be exact silence. The ramp goes no higher
        // than 0.1, which keeps the sum far from full scale, where the mixer bends the output.
        auto out = Mix(mixer, 1200);
        for (size_t i = 0; i < 1200; ++i) {
            const float expected = i < 1000 ? clip->Sample(i) * c.gain * c.master : 0.0f;
            ASSERT_NEAR(Left(out, i), expected, 1e-6f) << "frame " << i;
            ASSERT_NEAR(Right(out, i), expected, 1e-6f) << "frame " << i;
        }
    }
}

TEST(AudioMixer, KeepsStereoChannelsApartAndSumsVoices) {
    AudioMixer mixer;
    std::vector<float> samples;
    // Frames of a stereo clip are laid out as left, right. The opposite signs make swapped or
    // averaged channels show up at once.
    for (int i = 0; i < 100; ++i) samples.insert(samples.end(), {0.25f, -0.125f});
    auto stereo = std::make_shared<const AudioClip>(std::move(samples), 2, kRate);
    VoiceSettings s;
    s.gainLeft = 0.5f;
    s.gainRight = 2.0f;
    mixer.Play(stereo, s);
    mixer.Play(ConstantClip(0.1f), Settings(1));
    auto out = Mix(mixer, 50);
    // Left is 0.25 * 0.5 + 0.1 = 0.225 and right is -0.125 * 2 + 0.1 = -0.15. The mono clip goes
    // to both sides unchanged.
    EXPECT_NEAR(Left(out, 10), 0.25f * 0.5f + 0.1f, 1e-6f);
    EXPECT_NEAR(Right(out, 10), -0.125f * 2.0f + 0.1f, 1e-6f);
}

// Every way of silencing a sounding voice ramps it down over the fade instead of jumping.
TEST(AudioMixer, SilencesWithoutAJump) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the cases capture nothing. The voice id is left
        // unused by those that silence the whole mixer.
        void (*silence)(AudioMixer&, VoiceId);
    };
    const Case cases[] = {
        {"stop", [](AudioMixer& m, VoiceId v) { m.Stop(v); }},
        {"pause", [](AudioMixer& m, VoiceId v) { m.Update(v, Paused(Settings(1, 1, true))); }},
        {"listener pause", [](AudioMixer& m, VoiceId) { m.SetPaused(true); }},
        {"gain to zero", [](AudioMixer& m, VoiceId v) { m.Update(v, Settings(0, 1, true)); }},
        {"master to zero", [](AudioMixer& m, VoiceId) { m.SetMasterVolume(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer mixer;
        // Looping, so the silence that follows comes from the command and cannot come from the
        // clip running out.
        const VoiceId voice = mixer.Play(ConstantClip(0.5f), Settings(1, 1, true));
        // Gets the voice sounding at its full 0.5 first; the ramp down needs a level to start
        // from.
        Mix(mixer, 64);
        c.silence(mixer, voice);
        auto out = Mix(mixer, 2 * kFade);
        float previous = 0.5f;
        for (int i = 0; i < 2 * kFade; ++i) {
            const float now = Left(out, size_t(i));
            // A straight ramp from 0.5 to 0 over the fade changes by 0.5 / kFade per frame, and no
            // single step may be larger than that. Starting with previous at 0.5 covers the step
            // between the two Mix calls as well.
            ASSERT_LE(std::fabs(now - previous), 0.5f / kFade + 1e-5f) << "frame " << i;
            previous = now;
        }
        EXPECT_NEAR(Left(out, kFade), 0.0f, 1e-6f);
        // Close to zero is allowed where the ramp ends, but after it the output has to be exactly
        // zero, with no remainder left sounding.
        EXPECT_EQ(Left(out, 2 * kFade - 1), 0.0f);
    }
}

// While paused, playback holds its place; after unpausing it carries on from there.
TEST(AudioMixer, PauseHoldsThePlaybackPosition) {
    struct Case {
        const char* name;
        bool listenerPause;
        bool ignoreListenerPause;
    };
    for (const Case c : {Case{"voice paused", false, false}, Case{"listener paused", true, false},
                         Case{"listener paused, voice ignores it", true, true}}) {
        SCOPED_TRACE(c.name);
        AudioMixer mixer;
        VoiceSettings s = Settings();
        s.ignoreListenerPause = c.ignoreListenerPause;
        const VoiceId voice = mixer.Play(RampClip(4000), s);
        Mix(mixer, 500);
        // Pauses either the whole mixer or this one voice. Update replaces all settings of a
        // voice, so it starts from a copy of s and changes the pause flag only.
        auto pause = [&](bool on) {
            if (c.listenerPause) {
                mixer.SetPaused(on);
            } else {
                VoiceSettings p = s;
                p.paused = on;
                mixer.Update(voice, p);
            }
        };
        pause(true);
        // The fade-out is mixed apart and thrown away, so that held begins where a paused voice is
        // already silent.
        Mix(mixer, kFade);
        auto held = Mix(mixer, 1000);
        // Advancing by no time moves nothing but lets the mixer take in ended voices, so the
        // IsActive check that follows means something.
        mixer.Advance(0);
        EXPECT_TRUE(mixer.IsActive(voice)) << "pausing does not end a voice";
        pause(false);
        Mix(mixer, kFade);
        auto resumed = Mix(mixer, 100);
        if (c.ignoreListenerPause) {
            // A voice that ignores the pause has played 500 + kFade frames before held, so frame
            // 999 of held is at 500 + kFade + 999.
            EXPECT_NEAR(RampPosition(Left(held, 999)), 500 + kFade + 999, 0.05) << "it never stopped";
            EXPECT_NEAR(RampPosition(Left(resumed, 0)), 500 + 2 * kFade + 1000, 0.05);
        } else {
            for (size_t i = 0; i < 1000; ++i) ASSERT_EQ(Left(held, i), 0.0f) << "frame " << i;
            // It played on through the fade-out and the fade-in, and not a frame in between.
            for (size_t i = 0; i < 100; ++i) ASSERT_NEAR(RampPosition(Left(resumed, i)), 500 + 2 * kFade + i, 0.05);
        }
    }
}

TEST(AudioMixer, LoopingWrapsAtTheLoopPointsAndOneShotsEnd) {
    auto make = [] {
        // The shared clips are const, so the ramp is copied into a clip of its own before its loop
        // points are set.
        auto clip = std::make_shared<AudioClip>(*RampClip(1000));
        clip->SetLoop(200, 800);
        return std::shared_ptr<const AudioClip>(clip);
    };
    const auto clip = make();
    AudioMixer mixer;
    const VoiceId looping = mixer.Play(clip, Settings(1, 1, true));
    auto out = Mix(mixer, 2000);
    for (size_t i = 0; i < 2000; ++i) {
        // The loop covers 200 up to but not including 800, that is 600 frames, and what lies
        // before it plays once. Frame 799 is position 799, frame 800 goes back to 200, and frame
        // 1400 is at 200 again.
        const size_t position = i < 800 ? i : 200 + (i - 800) % 600;
        ASSERT_NEAR(RampPosition(Left(out, i)), double(position), 0.05) << "frame " << i;
    }
    mixer.Advance(0);
    EXPECT_TRUE(mixer.IsActive(looping));

    // Switching the loop off lets it run on through the release after the loop end.
    mixer.Update(looping, Settings(1, 1, false));
    out = Mix(mixer, 800);
    EXPECT_NEAR(RampPosition(Left(out, 599)), 799, 0.05);
    EXPECT_NEAR(RampPosition(Left(out, 600)), 800, 0.05) << "past the loop end";
    EXPECT_NEAR(RampPosition(Left(out, 799)), 999, 0.05);
    mixer.Advance(0);
    EXPECT_FALSE(mixer.IsActive(looping));

    // With looping off the loop points play no part, and the clip lasts exactly its 1000 frames:
    // 999 are mixed here, and the next call plays the one left over and then silence.
    const VoiceId oneShot = mixer.Play(clip, Settings());
    out = Mix(mixer, 999);
    mixer.Advance(0);
    EXPECT_TRUE(mixer.IsActive(oneShot)) << "one frame to go";
    out = Mix(mixer, 10);
    EXPECT_NEAR(RampPosition(Left(out, 0)), 999, 0.05);
    EXPECT_EQ(Left(out, 1), 0.0f);
    EXPECT_TRUE(mixer.IsActive(oneShot)) << "ended voices are taken in by Advance, once per frame";
    mixer.Advance(0);
    EXPECT_FALSE(mixer.IsActive(oneShot));
}

// Between frames the mixer interpolates; across the loop point that has to read the loop start,
// or a pitched loop clicks once per turn.
TEST(AudioMixer, InterpolatesAcrossTheLoopPoint) {
    constexpr size_t kFrames = 600;
    constexpr double kCycles = 5;
    // Five whole cycles fit into the clip, so its end runs smoothly into its start. Any error near
    // the loop point then comes from the mixer and not from the clip.
    auto wave = [&](double position) { return std::cos(2 * std::numbers::pi * kCycles * position / kFrames); };
    std::vector<float> samples(kFrames);
    for (size_t i = 0; i < kFrames; ++i) samples[i] = 0.5f * float(wave(double(i)));
    AudioMixer mixer;
    // Below 1, so every turn has frames between the last clip frame and the loop point.
    mixer.Play(std::make_shared<const AudioClip>(std::move(samples), 1, kRate), Settings(1, 0.73f, true));
    auto out = Mix(mixer, 3000);
    for (size_t i = 0; i < 3000; ++i) {
        // The step is the float 0.73 widened to double, since 0.73 written as a double is a
        // slightly different number and the difference would add up over 3000 frames. In that time
        // the voice covers about 2190 clip frames, enough to cross the loop point three times.
        const double position = std::fmod(double(i) * double(0.73f), double(kFrames));
        ASSERT_NEAR(Left(out, i), 0.5 * wave(position), 2e-3) << "frame " << i << ", clip position " << position;
    }
}

TEST(AudioMixer, PitchAndClipRateSetThePlaybackRate) {
    struct Case {
        int clipRate;
        float pitch;
        double step; // clip frames per output frame
    };
    // The step is the clip's rate over the mixer's rate, times the pitch: a clip at twice the rate
    // with pitch 0.75 moves 2 * 0.75 = 1.5 clip frames for each output frame.
    for (const Case c : {Case{kRate, 1, 1}, Case{kRate, 2, 2}, Case{kRate, 0.5f, 0.5}, Case{kRate / 2, 1, 0.5},
                         Case{2 * kRate, 0.75f, 1.5}, Case{44100, 1.3f, 44100.0 / kRate * 1.3}}) {
        SCOPED_TRACE("clip at " + std::to_string(c.clipRate) + " Hz, pitch " + std::to_string(c.pitch));
        AudioMixer mixer;
        const size_t frames = 3000;
        const VoiceId voice = mixer.Play(RampClip(frames, c.clipRate), Settings(1, c.pitch));
        // Output frames until the position reaches the clip's end: 3000 at a step of 1.5 last
        // 2000. It is rounded up because a frame begun before the end is still played. One frame
        // fewer leaves the voice active, and the last one ends it.
        const int lasts = int(std::ceil(double(frames) / c.step));
        auto out = Mix(mixer, lasts - 1);
        for (int i = 0; i < lasts - 2; i += 7)
            ASSERT_NEAR(RampPosition(Left(out, size_t(i))), i * c.step, 0.05) << "frame " << i;
        mixer.Advance(0);
        EXPECT_TRUE(mixer.IsActive(voice));
        Mix(mixer, 1);
        mixer.Advance(0);
        EXPECT_FALSE(mixer.IsActive(voice)) << "done after " << lasts << " frames";
    }
}

// Headless play has to end and loop sounds exactly as heard play does, only without output.
TEST(AudioMixer, AdvancingWithoutADeviceMatchesMixing) {
    struct Case {
        const char* name;
        float pitch;
        bool loop;
        bool pauseFirst;
    };
    for (const Case c : {Case{"plain", 1, false, false}, Case{"looping, pitched", 1.37f, true, false},
                         Case{"paused on the way", 1, true, true}}) {
        SCOPED_TRACE(c.name);
        auto clip = std::make_shared<AudioClip>(*RampClip(3000));
        clip->SetLoop(500, 2500);
        // Both mixers get the same commands at the same points; one is moved on by frames and the
        // other by the same time in seconds.
        AudioMixer heard, headless;
        VoiceSettings s = Settings(1, c.pitch, c.loop);
        const VoiceId a = heard.Play(clip, s), b = headless.Play(clip, s);
        // Frame counts whose durations are exact in binary, so both sides move the same frames.
        if (c.pauseFirst) {
            Mix(heard, 375);
            headless.Advance(375.0 / kRate);
            s.paused = true;
            heard.Update(a, s);
            headless.Update(b, s);
        }
        Mix(heard, 1875);
        headless.Advance(1875.0 / kRate);
        // Only the third case was paused until now; in the others this update changes nothing.
        s.paused = false;
        heard.Update(a, s);
        headless.Update(b, s);
        // From here both are mixed, so their positions can be compared by ear, as it were: equal
        // samples mean that Advance left the second mixer at the same place, loop turns and fades
        // included.
        auto expected = Mix(heard, 300), actual = Mix(headless, 300);
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_NEAR(actual[i], expected[i], 1e-5f) << "sample " << i;
    }

    AudioMixer headless;
    // Half as many frames as the rate is a clip of half a second.
    const VoiceId oneShot = headless.Play(ConstantClip(0.5f, kRate / 2), Settings());
    const VoiceId loop = headless.Play(ConstantClip(0.5f, kRate / 2), Settings(1, 1, true));
    for (int frame = 0; frame < 29; ++frame) headless.Advance(1.0 / 60);
    EXPECT_TRUE(headless.IsActive(oneShot)) << "0.48 s into half a second";
    headless.Advance(1.0 / 60);
    // Two steps and not one, because thirty steps of 1/60 s add up to just about half a second and
    // rounding could put that on either side of the end. After 31 steps, about 0.517 s, there is
    // no doubt.
    headless.Advance(1.0 / 60);
    EXPECT_FALSE(headless.IsActive(oneShot));
    // One step far longer than the clip: the loop has to wrap as many times as needed, here sixty,
    // and not just once.
    headless.Advance(30);
    EXPECT_TRUE(headless.IsActive(loop));
}

// Sets an environment variable for the length of a scope.
class ScopedEnv {
public:
    // The old value is copied into a string, as the pointer from getenv need not stay good after
    // setenv. The name is kept as a bare pointer and has to outlive the object, which string
    // literals do.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed again and not left empty, since the two are
    // different to those who read it.
    ~ScopedEnv() {
        if (saved_) ::setenv(name_, saved_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(AudioMixer, FallsBackToSilenceWhenNoDeviceOpens) {
    for (const char* driver : {"none", "dummy"}) {
        SCOPED_TRACE(driver);
        // Set before OpenDevice is called, as the choice of driver is read from the environment
        // when audio starts up.
        ScopedEnv env("SDL_AUDIODRIVER", driver);
        AudioMixer mixer;
        const uint64_t from = engine::Log::NextSequence();
        // The "dummy" driver is a real SDL driver that plays nothing. The mixer must count it as
        // having no device, or the frames would no longer move playback.
        EXPECT_FALSE(mixer.OpenDevice());
        EXPECT_FALSE(mixer.HasDevice());
        const auto lines = engine::Log::LinesSince(from);
        // Running without sound is an ordinary way to run, so it is told in a single line at Info
        // level and not as a warning or error.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
        EXPECT_NE(lines[0].text.find("silently"), std::string::npos) << lines[0].text;

        // The built-ins are ready, and play on with the frames.
        const auto horn = mixer.Clips().Find("horn");
        const VoiceId voice = mixer.Play(horn, Settings());
        // Stops 0.01 s before the horn's end; the next 0.02 s go past it by as much. The clip's
        // own duration is used, so the test holds whatever the length of the horn.
        mixer.Advance(horn->Duration() - 0.01);
        EXPECT_TRUE(mixer.IsActive(voice));
        mixer.Advance(0.02);
        EXPECT_FALSE(mixer.IsActive(voice));
    }
}

// SDL's disk driver stands in for sound hardware: it calls the mixer from its own thread at the
// pace of real output and writes what it gets to a file.
TEST(AudioMixer, MixesOnTheDeviceThreadWhenADeviceOpens) {
    // The process id keeps test runs going on at the same time from writing to one file.
    const std::string file = ::testing::TempDir() + "audio-disk-" + std::to_string(::getpid()) + ".raw";
    {
        // Declared before the mixer and so destroyed after it: the variables stay set for as long
        // as the mixer may use the driver.
        ScopedEnv driver("SDL_AUDIODRIVER", "disk"), output("SDL_DISKAUDIOFILE", file);
        AudioMixer mixer;
        if (!mixer.OpenDevice(256)) GTEST_SKIP() << "this SDL has no disk driver";
        ASSERT_TRUE(mixer.HasDevice());
        ASSERT_EQ(mixer.SampleRate(), kRate);
        const VoiceId voice = mixer.Play(ConstantClip(0.25f, 4800), Settings());
        mixer.Advance(10); // with a device, the device's clock moves playback, not the frames
        EXPECT_TRUE(mixer.IsActive(voice));
        // Waits on the real clock, but for no more than about 1000 * 5 ms = 5 s, so a device that
        // never plays fails the check below and does not hang the test. Advance is called each
        // time because it is what takes in voices the device thread has ended.
        for (int wait = 0; wait < 1000 && mixer.IsActive(voice); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            mixer.Advance(0.005);
        }
        EXPECT_FALSE(mixer.IsActive(voice)) << "the device played it out";
        // The device is closed before the file is opened for reading, so nothing is still being
        // written to it.
        mixer.CloseDevice();
        EXPECT_FALSE(mixer.HasDevice());
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    // Removed before the checks, so that a failing one does not leave the file behind.
    std::remove(file.c_str());
    // The bytes are copied into floats, not read through a cast pointer, which would go against
    // the alignment and aliasing rules. The division drops an incomplete float at the end.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    size_t sounding = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        // At gain 1 the constant comes through without rounding, so exact comparison works.
        // Silence before and after the clip depends on timing and is not counted, but any other
        // value, such as a half-mixed buffer, stops the test.
        if (samples[i] == 0.25f && samples[i + 1] == 0.25f) ++sounding;
        else ASSERT_EQ(samples[i], 0.0f) << "only the clip and silence went out";
    }
    EXPECT_EQ(sounding, 4800u) << "every frame of the clip, once";
}

TEST(AudioMixer, StaysWithinFullScaleWhenManyLoudVoicesPlay) {
    AudioMixer mixer;
    // Ten voices at 0.5 add up to 5, five times full scale.
    for (int i = 0; i < 10; ++i) mixer.Play(ConstantClip(0.5f), Settings(1, 1, true));
    auto out = Mix(mixer, 256);
    for (float s : out) {
        ASSERT_TRUE(std::isfinite(s));
        ASSERT_LE(s, 1.0f);
        // The lower bound holds from the very first frame, so new voices start at their full gain
        // and are not faded in.
        ASSERT_GT(s, 0.95f) << "bent towards full scale, not cut off";
    }
}

TEST(AudioMixer, RefusesVoicesBeyondTheLimitUntilOneEnds) {
    AudioMixer mixer;
    auto clip = ConstantClip(0.01f);
    std::vector<VoiceId> voices;
    // Looping voices never end by themselves, so all places stay taken until one is stopped.
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) voices.push_back(mixer.Play(clip, Settings(1, 1, true)));
    EXPECT_EQ(std::count(voices.begin(), voices.end(), 0u), 0);
    EXPECT_EQ(mixer.Play(clip, Settings()), 0u);
    // A missing clip is refused in the same way as a full mixer, with id 0, so a caller has a
    // single value to check.
    EXPECT_EQ(mixer.Play(nullptr, Settings()), 0u);
    // Stop gives up the place at once: the next Play succeeds with no Mix or Advance in between,
    // although a sounding voice would still be fading out. The count below is back at the limit,
    // not above it.
    mixer.Stop(voices[3]);
    EXPECT_NE(mixer.Play(clip, Settings()), 0u);
    EXPECT_EQ(mixer.ActiveVoiceCount(), size_t(AudioMixer::kMaxVoices));
}

TEST(AudioMixer, SanitizesSettingsTheMixingSideCannotHandle) {
    AudioMixer mixer;
    // Left gain is not a number, right gain is set to -1 and pitch is -2. One NaN would spread to
    // everything summed with it, and a negative step would read in front of the clip's first
    // frame. Both gains have to come out as 0.
    VoiceSettings s = Settings(std::nanf(""), -2.0f);
    s.gainRight = -1;
    const VoiceId voice = mixer.Play(RampClip(100), s);
    auto out = Mix(mixer, 20);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    mixer.Advance(0);
    EXPECT_TRUE(mixer.IsActive(voice)) << "a negative pitch holds rather than playing backwards";
}

// The audio thread mixes while the main thread plays, changes and stops sounds; run under the
// sanitizers this is where a hand-over that is not safe shows up. (Advance would mix on this
// thread too, as no device is open, so it waits until the stand-in audio thread is gone.)
TEST(AudioMixer, MixesWhileTheMainThreadSendsCommands) {
    AudioMixer mixer;
    auto clip = RampClip(2000);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        // Room for 256 stereo frames, the count passed to Mix.
        std::vector<float> buffer(512);
        while (!done.load()) mixer.Mix(buffer.data(), 256);
    });
    std::vector<VoiceId> voices;
    for (int i = 0; i < 3000; ++i) {
        // The pitch runs through 1 to 1.4 and every third voice loops, so voices end in different
        // ways: by playing out, by being stopped, or after Update has switched their loop off.
        voices.push_back(mixer.Play(clip, Settings(0.1f, 1 + float(i % 5) * 0.1f, i % 3 == 0)));
        // No more than eight voices are kept, the oldest being stopped first. Its clip may have
        // played out on the other thread by then, so Stop and Update have to put up with ids of
        // voices that are over.
        if (voices.size() > 8) {
            mixer.Stop(voices.front());
            voices.erase(voices.begin());
        }
        for (VoiceId v : voices) mixer.Update(v, Settings(0.2f, 1.5f, false));
    }
    for (VoiceId v : voices) mixer.Stop(v);
    done = true;
    // Joined before the next Mix, so two threads are never mixing at the same time.
    audio.join();
    // Twice the fade gives every stopped voice time to ramp down to its end; Advance then takes in
    // what ended, and none may be left.
    Mix(mixer, 2 * kFade);
    mixer.Advance(0);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0u);
}

} // namespace
