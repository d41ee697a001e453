/*
 * Converts the rolloff between its enum value and the word stored in scene data, failing through
 * the load context on anything else.
 */
#include "engine/audio/AudioRolloff.h"

namespace engine {

void FieldCodec<AudioRolloff, void>::Read(const Json& j, AudioRolloff& out, const LoadContext& ctx) {
    if (j == "inverse") out = AudioRolloff::Inverse;
    else if (j == "linear") out = AudioRolloff::Linear;
    else ctx.Fail("expected \"inverse\" or \"linear\", found " + j.dump());
}

Json FieldCodec<AudioRolloff, void>::Write(const AudioRolloff& v) {
    return v == AudioRolloff::Linear ? "linear" : "inverse";
}

} // namespace engine
