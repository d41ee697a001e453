/*
 * Draws an image as one textured rectangle or, for a radial fill, as a fan of triangles round the
 * centre. Populate first records the look it is about to draw, and PaintOutdated compares that
 * with the current fields. Each partial fill cuts the texture coordinates along with the shape, so
 * it uncovers the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Angles.h"
#include "engine/render/ImageCodec.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiPainter.h"

namespace engine {
namespace {

// The point where a ray from the rectangle's centre, `degrees` clockwise from straight up,
// leaves the rectangle.
UiVec2 EdgePoint(const UiRect& r, float degrees) {
    const float a = degrees * kPi / 180.0f;
    // With y down, 0 degrees gives (0, -1) and 90 gives (1, 0).
    const float dx = std::sin(a), dy = -std::cos(a);
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The nearer side wins; a component close to zero is skipped, as dividing by it would blow up.
    // In a 200 x 100 box at 90 degrees only dx counts, so t is 100.
    float t = 1e30f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
    const UiVec2 c = r.Center();
    return {c.x + dx * t, c.y + dy * t};
}

} // namespace

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Populate(UiPainter& painter) {
    // Recorded before the early returns, so an empty fill counts as painted too.
    painted_ = Looks();
    const UiRect r = painter.Node().rect;
    const Image2D* texture = painter.Use(sprite);
    // fillAmount is a public field, so it may hold a value that never went through SetFillAmount.
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == ImageFill::None || f >= 1.0f) {
        painter.Rect(r, {0, 0, 1, 1}, color, texture);
        return;
    }
    if (f <= 0 || r.width <= 0 || r.height <= 0) return;

    if (fillMethod == ImageFill::Horizontal) {
        const float w = r.width * f;
        const float x = fillOrigin == 1 ? r.xMax() - w : r.x;
        // Filling 0.25 of a 200 wide box from the right puts x 150 in and u at 0.75.
        const float u = (x - r.x) / r.width;
        painter.Rect({x, r.y, w, r.height}, {u, 0, f, 1}, color, texture);
        return;
    }
    if (fillMethod == ImageFill::Vertical) {
        const float h = r.height * f;
        const float y = fillOrigin == 1 ? r.y : r.yMax() - h;
        const float v = (y - r.y) / r.height;
        painter.Rect({r.x, y, r.width, h}, {0, v, 1, f}, color, texture);
        return;
    }

    // Radial: a fan of triangles from the centre, split wherever the edge turns a corner so
    // each one lies along a single side.
    const float start = float(std::clamp(fillOrigin, 0, 3)) * 90.0f;
    const float sweep = f * 360.0f;
    // A counter-clockwise fill ends at start, so lo can fall below zero; the turns from -1 to 1
    // below cover that and a hi beyond 360.
    const float lo = fillClockwise ? start : start - sweep;
    const float hi = lo + sweep;
    const float corner = std::atan2(r.width * 0.5f, r.height * 0.5f) * 180.0f / kPi;
    const float kinks[] = {corner, 90, 180 - corner, 180, 180 + corner, 270, 360 - corner, 360};
    std::vector<float> angles{lo};
    for (int turn = -1; turn <= 1; ++turn)
        for (float k : kinks) {
            const float a = k + 360.0f * float(turn);
            // Kinks at either end are dropped, as they would only add triangles without area.
            if (a > lo + 1e-4f && a < hi - 1e-4f) angles.push_back(a);
        }
    std::sort(angles.begin() + 1, angles.end());
    angles.push_back(hi);

    const UiVec2 centre = r.Center();
    const auto uvOf = [&](UiVec2 p) { return UiVec2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const UiVec2 a = EdgePoint(r, angles[i]), b = EdgePoint(r, angles[i + 1]);
        // A triangle as a quad whose last two corners meet.
        const UiVec2 corners[4] = {centre, a, b, b};
        const UiVec2 uvs[4] = {uvOf(centre), uvOf(a), uvOf(b), uvOf(b)};
        painter.Quad(corners, uvs, color, texture);
    }
}

REFLECT_TYPE(Image) {
    t.Base<Graphic>();
    FIELD(sprite);
    FIELD(fillMethod);
    FIELD(fillAmount);
    FIELD(fillOrigin);
    FIELD(fillClockwise);
    METHOD(SetFillAmount);
}

} // namespace engine
