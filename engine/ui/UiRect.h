#pragma once
#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiVec2.h"

namespace engine {

// An axis-aligned rectangle on the UI plane, y down. Contains() takes the left and top edges
// and leaves out the right and bottom ones, so two rects that touch never both claim a pixel.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    UiVec2 Min() const { return {x, y}; }
    UiVec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(UiVec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const UiRect&) const = default;

    static UiRect FromMinMax(UiVec2 lo, UiVec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

inline bool ClipContains(const UiClipRect& c, UiVec2 p) {
    return p.x >= c.x && p.x < c.x + c.width && p.y >= c.y && p.y < c.y + c.height;
}

inline UiClipRect Intersect(const UiClipRect& a, const UiClipRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Where an element's own plane lies on its parent's (or the screen's): p' = [a c; b d] p + t.
struct UiTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    UiVec2 Apply(UiVec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `o`.
    UiTransform operator*(const UiTransform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // An element scaled to nothing covers no pixel, so it has no inverse to hit-test with.
    bool Invertible() const { return std::fabs(Determinant()) > 1e-12f; }
    UiTransform Inverse() const {
        const float det = Determinant();
        UiTransform r{d / det, -b / det, -c / det, a / det, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    // How many screen pixels one unit of the plane covers, for choosing a glyph raster size.
    float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }

    static UiTransform Translate(UiVec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static UiTransform Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise as seen on the screen.
    static UiTransform Rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }
};

// Written [x, y, width, height].
template <>
struct FieldCodec<UiRect> {
    static constexpr const char* kName = "rectangle [x, y, width, height]";
    static void Read(const Json& j, UiRect& out, const LoadContext& ctx) {
        if (!j.is_array() || j.size() != 4) ctx.Fail(std::string("expected [x, y, width, height], found ") + JsonKindName(j));
        for (const Json& n : j)
            if (!n.is_number()) ctx.Fail("a rectangle holds four numbers");
        out = {ReadFloat(j[0], ctx), ReadFloat(j[1], ctx), ReadFloat(j[2], ctx), ReadFloat(j[3], ctx)};
    }
    static Json Write(const UiRect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
};

} // namespace engine
