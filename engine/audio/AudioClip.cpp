/*
 * Checks and stores sample data and its loop range, throwing rather than keeping frames or a loop
 * that do not fit.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>
#include <string>

namespace engine {

AudioClip::AudioClip(std::vector<float> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("an audio clip has 1 or 2 channels, not " + std::to_string(channels));
    if (sampleRate <= 0) throw std::invalid_argument("an audio clip needs a positive sample rate");
    // Comes after the channel check, which rules out a zero divisor. Seven stereo samples leave a
    // remainder of 1 and are refused.
    if (samples_.size() % size_t(channels) != 0)
        throw std::invalid_argument("the samples of a stereo clip come in pairs");
    frames_ = samples_.size() / size_t(channels);
    loopStart_ = 0;
    // An empty clip gets the loop [0, 0), which SetLoop itself would refuse.
    loopEnd_ = frames_;
}

void AudioClip::SetLoop(size_t start, size_t end) {
    if (start >= end || end > frames_)
        throw std::invalid_argument("loop [" + std::to_string(start) + ", " + std::to_string(end) +
                                    ") does not fit a clip of " + std::to_string(frames_) + " frames");
    loopStart_ = start;
    loopEnd_ = end;
}

} // namespace engine
