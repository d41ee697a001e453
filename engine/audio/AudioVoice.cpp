/*
 * Plays a clip by stepping a fractional position through its frames, interpolating between
 * neighbours and adding the result to the output at ramped gains. Settings and stop requests only
 * take effect on the gains at the next Prepare, so that runs before each block's Render. Render
 * returning false means the voice has ended.
 */
#include "engine/audio/AudioVoice.h"

#include <cmath>

namespace engine {

void AudioVoice::Start(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                       bool listenerPaused) {
    id_ = id;
    clip_ = std::move(clip);
    settings_ = settings;
    position_ = 0;
    stopping_ = false;
    // Audible reads settings_ and stopping_, so both must be set before this. A voice started
    // paused gets gain 0 and ramps up once it resumes.
    audible_ = Audible(listenerPaused);
    wantLeft_ = gainLeft_ = audible_ ? settings.gainLeft : 0;
    wantRight_ = gainRight_ = audible_ ? settings.gainRight : 0;
    rampLeft_ = 0;
}

void AudioVoice::Release() {
    id_ = 0;
    clip_.reset();
}

void AudioVoice::Prepare(bool listenerPaused) {
    audible_ = Audible(listenerPaused);
    const float left = audible_ ? settings_.gainLeft : 0, right = audible_ ? settings_.gainRight : 0;
    // Compares with the target, not the current gain, so a ramp under way isn't restarted every
    // block. A new target ramps from the gain reached so far, which avoids a jump.
    if (left == wantLeft_ && right == wantRight_) return;
    wantLeft_ = left;
    wantRight_ = right;
    stepLeft_ = (left - gainLeft_) / kFadeFrames;
    stepRight_ = (right - gainRight_) / kFadeFrames;
    rampLeft_ = kFadeFrames;
}

bool AudioVoice::Skip(size_t frames, double step) {
    const AudioClip& clip = *clip_;
    const double target = position_ + step * double(frames);
    if (!settings_.loop) {
        position_ = target;
        return target < double(clip.Frames());
    }
    const double start = double(clip.LoopStart()), end = double(clip.LoopEnd());
    // With a loop from 100 to 300, a target of 750 lands on 100 + fmod(650, 200) = 150.
    position_ = target < end ? target : start + std::fmod(target - start, end - start);
    if (position_ >= end) position_ = start;
    return true;
}

bool AudioVoice::Render(float* out, size_t frames, int outputRate) {
    const AudioClip& clip = *clip_;
    const float* samples = clip.Samples().data();
    const bool stereo = clip.Channels() == 2;
    const bool loop = settings_.loop;
    const size_t clipFrames = clip.Frames(), loopStart = clip.LoopStart(), loopEnd = clip.LoopEnd();
    const double end = loop ? double(loopEnd) : double(clipFrames);
    // Clip frames per output frame: a 22050 Hz clip at 44100 Hz output and pitch 2 gives 1.
    const double step = double(clip.SampleRate()) / double(outputRate) * double(settings_.pitch);

    for (size_t i = 0; i < frames; ++i) {
        // Checked per frame because a fade can finish inside a block; the frames after it are left
        // untouched.
        if (rampLeft_ == 0) {
            // Faded out: a paused voice holds its place, a stopped one is done.
            if (!audible_) return !stopping_;
            // Without output, the ramp is still walked frame by frame, then the remainder is
            // skipped in one step.
            if (!out) return Skip(frames - i, step);
        }
        if (out) {
            const size_t at = size_t(position_);
            const float frac = float(position_ - double(at));
            size_t next = at + 1;
            bool hasNext = true;
            // Interpolating across the loop point reads the loop start, so the seam is as smooth
            // as the clip itself.
            if (loop && next >= loopEnd) next = loopStart;
            else if (next >= clipFrames) hasNext = false;
            float left, right;
            if (stereo) {
                const float l0 = samples[2 * at], r0 = samples[2 * at + 1];
                // Past the clip's last frame the interpolation heads towards silence instead of
                // reading beyond the samples.
                const float l1 = hasNext ? samples[2 * next] : 0, r1 = hasNext ? samples[2 * next + 1] : 0;
                left = l0 + (l1 - l0) * frac;
                right = r0 + (r1 - r0) * frac;
            } else {
                const float s0 = samples[at], s1 = hasNext ? samples[next] : 0;
                left = right = s0 + (s1 - s0) * frac;
            }
            out[2 * i] += left * gainLeft_;
            out[2 * i + 1] += right * gainRight_;
        }
        if (rampLeft_ > 0) {
            gainLeft_ += stepLeft_;
            gainRight_ += stepRight_;
            if (--rampLeft_ == 0) {
                // Lands exactly on the target, since 128 added steps may leave a rounding error.
                gainLeft_ = wantLeft_;
                gainRight_ = wantRight_;
            }
        }
        position_ += step;
        if (position_ >= end) {
            if (!loop) return false;
            // fmod keeps the overshoot, so the loop stays in time even when one step exceeds its
            // length.
            position_ = double(loopStart) + std::fmod(position_ - double(loopStart), double(loopEnd - loopStart));
            if (position_ >= end) position_ = double(loopStart);
        }
    }
    return true;
}

} // namespace engine
