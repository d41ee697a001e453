/*
 * Carries out button clicks and slider changes, and registers Text, Button and Slider for
 * reflection.
 */
#include "ui/Widgets.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Button::Click() {
    if (!CanBeClicked()) return false;
    InvokeAll(onClick);
    return true;
}

void Slider::SetValue(float v) {
    // Ordering the limits lets minValue exceed maxValue; std::clamp needs lo <= hi.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float clamped = std::clamp(v, lo, hi);
    if (wholeNumbers) clamped = std::round(clamped);
    if (clamped == value_) return;
    // Stored before the callbacks run, so they read the new value.
    value_ = clamped;
    if (IsLive()) InvokeAll(onValueChanged);
}

float Slider::NormalizedValue() const {
    float range = maxValue - minValue;
    return range == 0 ? 0 : (value_ - minValue) / range;
}

REFLECT_TYPE(Text) {
    FIELD(text);
    FIELD(fontSize);
    FIELD(color);
}

REFLECT_TYPE(Button) {
    FIELD(interactable);
    FIELD(onClick);
    METHOD(Click);
}

// Binds "value" to the member itself, so writing it bypasses SetValue's clamping and callbacks.
struct SliderReflection {
    static void Value(TypeBuilder<Slider>& t) { t.Field("value", &Slider::value_); }
};

REFLECT_TYPE(Slider) {
    FIELD(minValue);
    FIELD(maxValue);
    FIELD(wholeNumbers);
    FIELD(onValueChanged);
    SliderReflection::Value(t);
    METHOD(SetValue);
}

} // namespace engine
