#pragma once
#include <cmath>

#include "engine/math/Vec3.h"
#include "engine/ui/UiVec2.h"

// The sums of the map panel, apart from its objects so that each can be checked alone.
// Map pixels run from the picture's origin corner (its bottom left, the world corner at
// `baseOffset`): x along world x, y along world z.
namespace mapmath {

// A world point's place on the picture; its height does not count.
inline engine::UiVec2 WorldToMap(const engine::Vec3& world, engine::UiVec2 baseOffset, engine::UiVec2 realMapScale,
                                 engine::UiVec2 imageSize) {
    const float px = world.x - baseOffset.x, py = world.z - baseOffset.y;
    return {realMapScale.x != 0 ? px / realMapScale.x * imageSize.x : 0,
            realMapScale.y != 0 ? py / realMapScale.y * imageSize.y : 0};
}

// Map pixels as the UI places them under the picture's bottom-left corner (its y runs down).
inline engine::UiVec2 OnPicture(engine::UiVec2 map) { return {map.x, -map.y}; }

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

constexpr float kMinZoom = 1, kMaxZoom = 3;

// The zoom after a frame of scrolling (`axis` in wheel notches, pinches counted the same).
inline float ZoomAfter(float zoom, float axis, float frameSeconds, float zoomSpeed) {
    return Clamp(zoom + axis * frameSeconds * 60 * zoomSpeed, kMinZoom, kMaxZoom);
}

// Where the dragged picture may go: its centre stays within half the picture, at the zoom's
// scale, of the panel's centre, so some of it always shows.
inline engine::UiVec2 ClampDrag(engine::UiVec2 position, engine::UiVec2 imageSize, float scale) {
    const engine::UiVec2 limit = imageSize * (0.5f * scale);
    return {Clamp(position.x, -limit.x, limit.x), Clamp(position.y, -limit.y, limit.y)};
}

// The picture under the navigator turns about the player's point, its pivot: a fraction of the
// picture from the top left, as the UI counts. With the pivot at the panel's centre the
// picture's origin corner lies half the picture less the player's point from the picture's
// own centre, which is where the player's point comes to the middle.
inline engine::UiVec2 NavigatorPivot(engine::UiVec2 car, engine::UiVec2 imageSize) {
    return {imageSize.x != 0 ? car.x / imageSize.x : 0.5f, imageSize.y != 0 ? 1 - car.y / imageSize.y : 0.5f};
}

// The heading on the ground plane, degrees clockwise from world +z (north, up the picture)
// seen from above: +90 faces +x.
inline float YawOf(const engine::Vec3& forward) {
    return std::atan2(forward.x, forward.z) * 57.2957795f;
}

} // namespace mapmath
