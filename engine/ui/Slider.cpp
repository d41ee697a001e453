/*
 * Keeps a value within its limits and shows it by moving the anchors of the fill and handle
 * objects. Presses, drags and scrolling all end in SetValue, which clamps, rounds and notifies.
 * LayoutOutdated then sees that ToShow differs from shown_, and OnLayout writes the new anchors.
 * grabOffset_ carries the grip on the handle from a press to the drags after it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Slider::SetValue(float v) {
    // minValue may be the larger of the two, while std::clamp needs its bounds in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float clamped = std::clamp(v, lo, hi);
    if (wholeNumbers) clamped = std::round(clamped);
    // An unchanged value fires nothing, so a binding that sets the same value again does not loop.
    if (clamped == value_) return;
    value_ = clamped;
    if (IsLive()) InvokeAll(onValueChanged, value_);
}

float Slider::NormalizedValue() const {
    float range = maxValue - minValue;
    // Equal limits would divide by zero. Limits swapped round work: from 10 down to 0, a value of
    // 8 gives 0.2.
    return range == 0 ? 0 : (value_ - minValue) / range;
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue)); }

void Slider::Scroll(float notches) {
    const float range = maxValue - minValue;
    // A positive notch heads for maxValue even when that is the smaller limit, hence the sign on
    // the whole-number step; range * 0.1 carries its own.
    const float step = wholeNumbers ? (range < 0 ? -1.0f : 1.0f) : range * 0.1f;
    SetValue(value_ + notches * step);
}

float Slider::FractionAt(const UiNode& node, UiVec2 screen) const {
    const UiVec2 p = node.ToLocal(screen);
    const UiRect& r = node.rect;
    const float fx = r.width > 0 ? (p.x - r.x) / r.width : 0;
    const float fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
    switch (direction) {
    case SliderDirection::LeftToRight: return fx;
    case SliderDirection::RightToLeft: return 1 - fx;
    // Local y grows downwards, so a slider that rises has to be flipped.
    case SliderDirection::BottomToTop: return 1 - fy;
    case SliderDirection::TopToBottom: return fy;
    }
    return fx;
}

Slider::Shown Slider::ToShow() const {
    // The limits are plain fields and can move after value_ was set, so the fraction is clamped
    // again.
    return Shown{std::clamp(NormalizedValue(), 0.0f, 1.0f), direction, fillRect.Get(), handleRect.Get()};
}

bool Slider::LayoutOutdated() const { return !(ToShow() == shown_); }

void Slider::OnLayout(UiSystem&, const UiNode&) {
    shown_ = ToShow();
    const float t = shown_.fraction;
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
    const auto along = [&](UiVec2& v, float f) { (horizontal ? v.x : v.y) = f; };
    if (SceneObject* fill = shown_.fill)
        if (auto* rt = fill->GetComponent<RectTransform>()) {
            // At t = 0.25 a reversed fill spans 0.75 to 1, and the handle has both anchors at
            // 0.75.
            along(rt->anchorMin, reversed ? 1 - t : 0);
            along(rt->anchorMax, reversed ? 1 : t);
        }
    if (SceneObject* handle = shown_.handle)
        if (auto* rt = handle->GetComponent<RectTransform>()) {
            along(rt->anchorMin, reversed ? 1 - t : t);
            along(rt->anchorMax, reversed ? 1 - t : t);
        }
}

void Slider::OnPress(const UiPointer& pointer) {
    if (!pointer.node) return;
    const float at = FractionAt(*pointer.node, pointer.position);
    grabOffset_ = 0;
    const UiNode* handle = handleRect ? pointer.ui->NodeOf(*handleRect.Get()) : nullptr;
    if (handle && handle->Contains(pointer.position)) {
        // Grabbing the handle leaves the value alone. Touched at 0.55 while the value is at 0.5,
        // the offset is 0.05, and dragging to 0.75 then gives 0.7 instead of a jump.
        grabOffset_ = at - std::clamp(NormalizedValue(), 0.0f, 1.0f);
        return;
    }
    SetNormalizedValue(at);
}

void Slider::OnDrag(const UiPointer& pointer) {
    if (pointer.node) SetNormalizedValue(FractionAt(*pointer.node, pointer.position) - grabOffset_);
}

// Slider befriends this struct so that the private value_ can be reflected, under the name
// "value".
struct SliderReflection {
    static void Value(TypeBuilder<Slider>& t) { t.Field("value", &Slider::value_); }
};

REFLECT_TYPE(Slider) {
    t.Base<Selectable>();
    FIELD(minValue);
    FIELD(maxValue);
    FIELD(wholeNumbers);
    FIELD(direction);
    FIELD(fillRect);
    FIELD(handleRect);
    FIELD(onValueChanged);
    SliderReflection::Value(t);
    METHOD(SetValue);
    METHOD(SetNormalizedValue);
}

} // namespace engine
