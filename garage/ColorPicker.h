#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/ColorHsv.h"

namespace engine {
class Image;
class InputField;
class Slider;
} // namespace engine
class CarCustomization;

// The garage's paint picker for one part of the car on display: body (0), rims (1), windows
// (2) or stickers (3). A colour widget made of the engine's UI pieces: a hue strip to tap or
// drag along, red, green, blue, hue, saturation, value and alpha sliders (each read over its
// whole range, whatever range the scene gives it) and a hex field. Moving any control moves
// the others to match and paints the bound part at once; every change is stored, free.
//
// The picker hooks itself to its sliders and to the hex field's end of editing; scene data
// only names them. The hue strip must lie inside the picker's object, with no other game
// behaviour on the objects between, so that its taps reach the picker.
class ColorPicker : public engine::Behaviour {
public:
    engine::Color Color = engine::Color::White(); // the colour chosen
    std::vector<engine::Ref<engine::Image>> CompareLook; // the first shows the colour chosen
    int PickerTypeSelect = 0; // 0 body paint, 1 rims, 2 windows, 3 stickers
    engine::Ref<engine::SceneObject> ItemColorToChange;              // body or windows
    std::vector<engine::Ref<engine::SceneObject>> ItemsColorToChange; // wheels or sticker spots

    // The widget's controls; any may be left out.
    engine::Ref<engine::Image> hueGradient; // gets a generated strip of every hue
    bool hueGradientVertical = false;       // hue runs top to bottom instead of left to right
    engine::Ref<engine::Slider> redSlider, greenSlider, blueSlider, alphaSlider;
    engine::Ref<engine::Slider> hueSlider, saturationSlider, valueSlider;
    engine::Ref<engine::InputField> hexField; // "#RRGGBB", "RRGGBB" or "#RRGGBBAA"

    static constexpr int kBodyPaint = 0, kRims = 1, kWindows = 2, kStickers = 3;

    void OnCreated() override;
    // Binds the picker to the car on display and starts from its stored colour, or from the
    // colour the part shows when none is stored.
    void OnActivated() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDragged(const engine::PointerEvent& e) override;

    // Stores the colour for the car on display and logs it.
    void Select();
    // As if the player chose this colour or hue: the controls follow and the part is painted.
    void PickColor(const engine::Color& color);
    void PickHue(float hue);

    // What the controls report; the picker binds these to them itself.
    void RedChanged();
    void GreenChanged();
    void BlueChanged();
    void AlphaChanged();
    void HueChanged();
    void SaturationChanged();
    void ValueChanged();
    void HexEdited();

    // The key this picker stores under for the car on display, or "" when there is none.
    std::string ColorKey() const;

private:
    void Bind();
    // The colour the bound part of the car shows now.
    engine::Color ColorWorn(const CarCustomization& car) const;
    // The colour-change step: paint the bound part, then store.
    void ChangeColor(const engine::Color& color);
    // Shows the colour on every control without the controls reporting back.
    void ShowOnControls();
    // Takes a colour's hue and saturation, keeping the previous ones where it has none.
    void AdoptRgb(const engine::Color& color);
    // Picks the hue under a screen point of the strip; outside it only while `clampToStrip`.
    bool PickHueAt(const engine::Vec3& screen, bool clampToStrip);
    void HookControls();
    std::string Describe() const;

    engine::Ref<CarCustomization> boundCar_;
    engine::Hsv hsv_;
    bool showing_ = false;  // the picker is moving its own controls
    int huePointer_ = 0;    // the pointer dragging along the hue strip, while huePointerHeld_
    bool huePointerHeld_ = false;
};
