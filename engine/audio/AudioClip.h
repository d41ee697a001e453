#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// A sound held in memory: interleaved float samples (mono or stereo) at its own rate, with the
// part that repeats while the sound loops. Anything before the loop start plays once as an
// attack; anything after the loop end is the release heard when looping is switched off.
class AudioClip {
public:
    AudioClip() = default;
    // Throws std::invalid_argument for a channel count other than 1 or 2, a rate that is not
    // positive, or a sample count that does not fill whole frames. Loops the whole clip.
    AudioClip(std::vector<float> samples, int channels, int sampleRate);

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    size_t Frames() const { return frames_; }
    bool Empty() const { return frames_ == 0; }
    double Duration() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }
    const std::vector<float>& Samples() const { return samples_; }
    float Sample(size_t frame, int channel = 0) const { return samples_[frame * size_t(channels_) + size_t(channel)]; }

    size_t LoopStart() const { return loopStart_; }
    size_t LoopEnd() const { return loopEnd_; }
    // The loop is [start, end) in frames; throws std::invalid_argument unless
    // start < end <= Frames().
    void SetLoop(size_t start, size_t end);

private:
    std::vector<float> samples_;
    int channels_ = 1;
    int sampleRate_ = 48000;
    size_t frames_ = 0;
    size_t loopStart_ = 0;
    size_t loopEnd_ = 0;
};

} // namespace engine
