#pragma once
#include "engine/reflect/FieldCodec.h"

namespace engine {

// A point or size on the UI plane: x right, y down, like the screen.
struct UiVec2 {
    float x = 0, y = 0;

    constexpr UiVec2() = default;
    constexpr UiVec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr UiVec2 operator+(UiVec2 o) const { return {x + o.x, y + o.y}; }
    constexpr UiVec2 operator-(UiVec2 o) const { return {x - o.x, y - o.y}; }
    constexpr UiVec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const UiVec2&) const = default;
};

// Written [x, y].
template <>
struct FieldCodec<UiVec2> {
    static constexpr const char* kName = "vector [x, y]";
    static void Read(const Json& j, UiVec2& out, const LoadContext& ctx) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            ctx.Fail(std::string("expected [x, y], found ") + JsonKindName(j));
        out = {ReadFloat(j[0], ctx), ReadFloat(j[1], ctx)};
    }
    static Json Write(const UiVec2& v) { return Json::array({v.x, v.y}); }
};

} // namespace engine
