#pragma once
#include "engine/reflect/FieldCodec.h"

namespace engine {

// How a 3D sound fades between its source's minimum and maximum distance.
enum class AudioRolloff {
    Inverse, // minDistance / distance, like sound in the open; no quieter beyond maxDistance
    Linear,  // full at minDistance, silent at maxDistance
};

// Scene data names the rolloff in words: "inverse" or "linear".
template <>
struct FieldCodec<AudioRolloff, void> {
    static constexpr const char* kName = "rolloff (\"inverse\" or \"linear\")";
    static void Read(const Json& j, AudioRolloff& out, const LoadContext& ctx);
    static Json Write(const AudioRolloff& v);
};

} // namespace engine
