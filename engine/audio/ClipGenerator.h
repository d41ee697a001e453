#pragma once
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Synthesises the game's built-in sounds, so no audio file ships with it. Every clip is
// deterministic (fixed seeds), starts and ends without a click, peaks below full scale, and
// loops seamlessly where it is meant to loop: tonal loops are exactly periodic over the loop,
// noisy ones have their end cross-faded into their start.
class ClipGenerator {
public:
    static std::span<const std::string_view> BuiltInNames();
    static bool IsBuiltIn(std::string_view name);
    // Throws std::invalid_argument for a name that is not built in.
    static AudioClip Generate(std::string_view name, int sampleRate);
};

} // namespace engine
