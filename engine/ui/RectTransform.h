#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Places a UI object inside its parent's rectangle. Anchors are fractions of the parent's
// rectangle, (0, 0) its top-left and (1, 1) its bottom-right; the object's edges keep
// sizeDelta's worth of distance from the anchors between them, and its pivot sits
// anchoredPosition away from the anchor point. Distances are pixels at the canvas's reference
// resolution, y down. The object turns `rotation` degrees counter-clockwise about its pivot and
// scales by its localScale.
class RectTransform : public Component {
public:
    UiVec2 anchorMin{0.5f, 0.5f};
    UiVec2 anchorMax{0.5f, 0.5f};
    UiVec2 pivot{0.5f, 0.5f};
    UiVec2 anchoredPosition;
    UiVec2 sizeDelta{100, 100};
    float rotation = 0;

    // The object's rectangle on its own plane (the pivot at the origin) and where that plane
    // lies on the parent's.
    struct Placement {
        UiRect rect;
        UiTransform toParent;
    };
    Placement Place(const UiRect& parentRect) const;

    // Where the last layout put it on the screen: the upright box around it.
    const UiRect& ScreenRect() const { return screenRect_; }
    // Its size on its own plane in the last layout.
    UiVec2 Size() const { return {rect_.width, rect_.height}; }

    // Anchors pulled to the parent's corners, the pivot kept: the object fills its parent.
    void Stretch();

    // Everything Place reads, the object's scale included. The UI keeps what each object was
    // placed from and places it again only when this differs, so the fields stay plain to write.
    struct Inputs {
        UiVec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        float rotation = 0, scaleX = 1, scaleY = 1;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs() const;

    // Gaining or losing a rectangle changes how the UI is laid out.
    void OnObjectActivated() override;
    void OnObjectDeactivated() override;

private:
    friend class UiSystem;
    UiRect rect_;
    UiRect screenRect_;
};

} // namespace engine
