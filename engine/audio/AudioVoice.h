#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint32_t; // 0 names no voice

// How one playing sound is heard. The main thread decides it; the mixer follows.
struct VoiceSettings {
    float gainLeft = 1;
    float gainRight = 1;
    float pitch = 1; // playback rate; 2 is an octave up and twice as fast
    bool loop = false;
    bool paused = false;
    bool ignoreListenerPause = false; // menu sounds keep playing while the game is silenced
    bool operator==(const VoiceSettings&) const = default;
};

// One clip playing in the mixer. Lives entirely on the mixing side: only the thread that mixes
// touches it. Gains never jump: stops, pauses and level changes ramp over kFadeFrames, which is
// short enough to feel instant and long enough not to click. A fresh voice starts at its level
// at once, since clips begin at silence themselves.
class AudioVoice {
public:
    static constexpr int kFadeFrames = 128;

    bool InUse() const { return id_ != 0; }
    VoiceId Id() const { return id_; }

    void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, bool listenerPaused);
    void Apply(const VoiceSettings& settings) { settings_ = settings; }
    // Fades out, then the voice ends.
    void Stop() { stopping_ = true; }
    void Release();

    // Picks up the current settings at the start of a block; a change of level starts a ramp.
    void Prepare(bool listenerPaused);
    // Adds `frames` stereo frames into `out`, or with a null `out` only moves playback on by as
    // much. False once the voice has ended (played out, or faded out after Stop()).
    bool Render(float* out, size_t frames, int outputRate);

    double Position() const { return position_; }

private:
    bool Audible(bool listenerPaused) const {
        return !stopping_ && !settings_.paused && !(listenerPaused && !settings_.ignoreListenerPause);
    }
    // Moves playback on by `frames` without producing them; false if a one-shot ran out.
    bool Skip(size_t frames, double step);

    VoiceId id_ = 0;
    std::shared_ptr<const AudioClip> clip_;
    VoiceSettings settings_;
    double position_ = 0; // in clip frames
    bool audible_ = true;
    bool stopping_ = false;
    float gainLeft_ = 0, gainRight_ = 0;
    float wantLeft_ = 0, wantRight_ = 0;
    float stepLeft_ = 0, stepRight_ = 0;
    int rampLeft_ = 0;
};

} // namespace engine
