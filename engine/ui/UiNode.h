#pragma once
#include "engine/math/Color.h"
#include "engine/ui/UiRect.h"

namespace engine {

class SceneObject;

// Where one object of a canvas ended up in the last layout. Each object has its own plane:
// `rect` is the object's rectangle on that plane and `toScreen` places the plane on the screen.
struct UiNode {
    SceneObject* object = nullptr;
    int parent = -1;        // index in the layout; -1 for a canvas
    int canvasNode = 0;     // index of the canvas this node belongs to
    UiRect rect;
    UiTransform toScreen;
    UiClipRect clip;        // what masks above leave visible
    bool clipped = false;
    Color tint = Color::White(); // buttons above it pressed or disabled
    bool drawsGraphics = true;   // false on a mask that hides its own graphic
    bool raycastTarget = false;
    int firstBehaviour = 0, behaviourCount = 0; // its live UI behaviours, in the UI system's list
    UiClipRect childClip; // what its children may cover: its own clip, narrowed if it masks
    bool childClipped = false;

    UiVec2 ScreenPoint(UiVec2 local) const { return toScreen.Apply(local); }
    // Top-left, top-right, bottom-right, bottom-left on the screen.
    void ScreenCorners(UiVec2 out[4]) const {
        out[0] = toScreen.Apply({rect.x, rect.y});
        out[1] = toScreen.Apply({rect.xMax(), rect.y});
        out[2] = toScreen.Apply({rect.xMax(), rect.yMax()});
        out[3] = toScreen.Apply({rect.x, rect.yMax()});
    }
    UiRect ScreenBounds() const {
        UiVec2 c[4];
        ScreenCorners(c);
        UiVec2 lo = c[0], hi = c[0];
        for (const UiVec2& p : c) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return UiRect::FromMinMax(lo, hi);
    }
    // The object's own rectangle holds the point; masks are checked apart.
    bool Contains(UiVec2 screen) const {
        if (!toScreen.Invertible()) return false;
        return rect.Contains(toScreen.Inverse().Apply(screen));
    }
    UiVec2 ToLocal(UiVec2 screen) const { return toScreen.Invertible() ? toScreen.Inverse().Apply(screen) : UiVec2{}; }
};

} // namespace engine
