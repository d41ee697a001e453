/*
 * Turns anchors, pivot, offsets, rotation and scale into a rectangle on the object's own plane and
 * a transform to its parent's. CurrentInputs has to list whatever Place reads, or a change would
 * go unnoticed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform::Placement RectTransform::Place(const UiRect& parent) const {
    const UiVec2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    const UiVec2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    // In a 400 wide parent, anchors at 0 and 1 with a sizeDelta.x of -20 give 380. When both
    // anchors coincide, sizeDelta is the size itself.
    const float width = hi.x - lo.x + sizeDelta.x, height = hi.y - lo.y + sizeDelta.y;
    const UiVec2 anchorPoint{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    const UiVec2 pivotAt = anchorPoint + anchoredPosition;

    Placement p;
    p.rect = {-pivot.x * width, -pivot.y * height, width, height};
    const Vec3 scale = Owner() ? Owner()->LocalScale() : Vec3::One();
    // Scale and rotation act while the pivot is still at the origin, so it stays put; only then is
    // it moved to its place.
    p.toParent = UiTransform::Translate(pivotAt) * UiTransform::Rotate(rotation) * UiTransform::Scale(scale.x, scale.y);
    return p;
}

RectTransform::Inputs RectTransform::CurrentInputs() const {
    const Vec3 scale = Owner() ? Owner()->LocalScale() : Vec3::One();
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, rotation, scale.x, scale.y};
}

void RectTransform::OnObjectActivated() { UiSystem::Instance().TreeChanged(); }
void RectTransform::OnObjectDeactivated() { UiSystem::Instance().TreeChanged(); }

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

REFLECT_TYPE(RectTransform) {
    FIELD(anchorMin);
    FIELD(anchorMax);
    FIELD(pivot);
    FIELD(anchoredPosition);
    FIELD(sizeDelta);
    FIELD(rotation);
}

} // namespace engine
