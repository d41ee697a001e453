#pragma once
#include "engine/ui/UiEnumCodec.h"

namespace engine {

// Where text sits in its box: the row picks top, middle or bottom, the column left, centre or right.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1 of the free space goes before the text.
inline float HorizontalShare(TextAlignment a) { return float(int(a) % 3) * 0.5f; }
inline float VerticalShare(TextAlignment a) { return float(int(a) / 3) * 0.5f; }

template <>
struct FieldCodec<TextAlignment> {
    static constexpr const char* kName = "text alignment";
    static constexpr std::array<const char*, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                          "LowerLeft",  "LowerCenter",  "LowerRight"};
    static void Read(const Json& j, TextAlignment& out, const LoadContext& ctx) {
        UiEnumCodec<TextAlignment, 9>::Read(j, out, ctx, kNames);
    }
    static Json Write(const TextAlignment& v) { return UiEnumCodec<TextAlignment, 9>::Write(v, kNames); }
};

} // namespace engine
