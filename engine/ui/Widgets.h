#pragma once
#include <string>
#include <vector>

#include "core/Component.h"
#include "math/Color.h"
#include "ui/UiBinding.h"

namespace engine {

// A text label.
class Text : public Behaviour {
public:
    std::string text;
    int fontSize = 28; // pixels at 720p
    Color color = Color::White();
};

// A clickable button. Clicks fire onClick only while the button is live and interactable.
class Button : public Behaviour {
public:
    bool interactable = true;
    std::vector<UiBinding> onClick;

    bool CanBeClicked() const { return IsLive() && interactable; }
    // A click from the pointer, the touch screen or a script.
    bool Click();
};

// A value between minValue and maxValue, e.g. a progress bar.
class Slider : public Behaviour {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::vector<UiBinding> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    // Value as a fraction of the range, 0..1.
    float NormalizedValue() const;

    void OnCreated() override { SetValue(value_); }

private:
    friend struct SliderReflection;
    float value_ = 0;
};

} // namespace engine
