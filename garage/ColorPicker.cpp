/*
 * Turns slider moves, hex input and touches on a hue strip into one colour, paints it on a part of
 * the car on display and stores it. Activation binds the part and loads a colour without painting
 * or storing. From then on the control handlers pass their colour to ChangeColor, which redraws
 * the controls, paints, and ends in Select for storage. Color and hsv_ are kept side by side
 * because RGB alone cannot hold the hue of a grey. The showing_ flag keeps the picker's own
 * control updates from being taken for player input.
 */
#include "garage/ColorPicker.h"

#include <algorithm>
#include <memory>

#include "engine/log/Log.h"
#include "engine/math/ColorText.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Image2D.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBinding.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiSystem.h"
#include "garage/ArabaGaleri.h"
#include "garage/CarCustomization.h"
#include "garage/CustomizationKeys.h"

using engine::PrefsStore;

namespace {

constexpr int kHueStripPixels = 256;

// Every hue at full saturation and value, red at both ends.
engine::ImageRef MakeHueStrip(bool vertical) {
    auto image = std::make_shared<engine::Image2D>(vertical ? 1 : kHueStripPixels, vertical ? kHueStripPixels : 1);
    for (int i = 0; i < kHueStripPixels; ++i) {
        // Sampled at pixel centres: pixel 0 gets hue 0.5/256, about 0.002, and pixel 255 gets
        // 255.5/256, about 0.998, so both ends are almost pure red.
        const engine::Color c = engine::HsvToRgb({(float(i) + 0.5f) / float(kHueStripPixels), 1, 1});
        uint8_t* p = vertical ? image->Pixel(0, i) : image->Pixel(i, 0);
        // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 128, and 1.0 stays at
        // 255.
        p[0] = uint8_t(c.r * 255.0f + 0.5f);
        p[1] = uint8_t(c.g * 255.0f + 0.5f);
        p[2] = uint8_t(c.b * 255.0f + 0.5f);
        p[3] = 255;
    }
    return image;
}

float Fraction(const engine::Ref<engine::Slider>& slider) { return slider ? slider->NormalizedValue() : 0; }

void ShowFraction(const engine::Ref<engine::Slider>& slider, float fraction) {
    if (engine::Slider* s = slider.Get()) s->SetNormalizedValue(fraction);
}

// The car on display chose a sticker (and not "none"), so its stickers have a tint to set.
bool StickerChosen(int carId) {
    const PrefsStore& prefs = PrefsStore::Instance();
    const std::string key = CustomizationKeys::CarStickersCurrent(carId);
    // A car with no stored sticker fails on HasKey before a number is read. Entry 0 counts as
    // chosen, since only -1 means none.
    return prefs.HasKey(key) && prefs.GetInt(key) != -1;
}

// A sticker spot is a UI image or a decal quad; either way only its tint changes.
void TintSticker(engine::SceneObject* spot, const engine::Color& color) {
    if (!spot) return;
    // The image wins when a spot has both an image and a material.
    if (auto* image = spot->GetComponent<engine::Image>()) image->color = color;
    else if (engine::Material* material = CarCustomization::FirstMaterial(spot)) material->SetColor(color);
    else engine::Log::Error("Sticker spot '" + spot->Path() + "' has neither an image nor a material to tint");
}

} // namespace

std::string ColorPicker::Describe() const { return "ColorPicker '" + (Owner() ? Owner()->Path() : "") + "'"; }

void ColorPicker::OnCreated() {
    if (engine::Image* strip = hueGradient.Get()) {
        strip->sprite = MakeHueStrip(hueGradientVertical);
        strip->color = engine::Color::White();
    }
    HookControls();
}

// Ties each control that is present to its handler by type and method name, so the names here must
// match those registered at the end of the file. Bindings are appended, which keeps what the scene
// already set up; a second run would make every move report twice.
void ColorPicker::HookControls() {
    const auto hook = [&](std::vector<engine::UiBinding>& event, const char* method) {
        engine::UiBinding binding;
        binding.target = Owner();
        binding.typeName = "ColorPicker";
        binding.method = method;
        event.push_back(binding);
    };
    const std::pair<const engine::Ref<engine::Slider>*, const char*> sliders[] = {
        {&redSlider, "RedChanged"},   {&greenSlider, "GreenChanged"}, {&blueSlider, "BlueChanged"},
        {&alphaSlider, "AlphaChanged"}, {&hueSlider, "HueChanged"},   {&saturationSlider, "SaturationChanged"},
        {&valueSlider, "ValueChanged"}};
    for (const auto& [slider, method] : sliders)
        if (engine::Slider* s = slider->Get()) hook(s->onValueChanged, method);
    // Hooked to the end of editing, so a half-typed code is not judged.
    if (engine::InputField* field = hexField.Get()) hook(field->onEndEdit, "HexEdited");
}

void ColorPicker::OnActivated() { Bind(); }

std::string ColorPicker::ColorKey() const {
    const ArabaGaleri* galeri = ArabaGaleri::instance();
    if (!galeri) return {};
    // The garage's selection number serves as the car id in the colour keys and in StickerChosen.
    // Shop entries build their keys from CarCustomization::CarId, so the sticker check finds their
    // choice only while the two numbers agree.
    const int position = galeri->selection;
    switch (PickerTypeSelect) {
    case kBodyPaint: return CustomizationKeys::CarColor(position);
    case kRims: return CustomizationKeys::CarWheelsColor(position);
    case kWindows: return CustomizationKeys::CarWindowsColor(position);
    case kStickers: return CustomizationKeys::CarStickersColor(position);
    default: return {};
    }
}

// Finds the car, takes over its part, then settles the starting colour: the stored one if it
// applies, else the one worn, else whatever Color already held. It ends in ShowOnControls rather
// than ChangeColor, so opening the picker neither repaints the car nor writes to the store.
void ColorPicker::Bind() {
    const ArabaGaleri* galeri = ArabaGaleri::instance();
    engine::SceneObject* shown = galeri ? galeri->CurrentCar.Get() : nullptr;
    CarCustomization* car = nullptr;
    boundCar_.Reset();
    if (shown) {
        car = shown->GetComponent<CarCustomization>();
        if (!car) car = shown->GetComponentInChildren<CarCustomization>(true);
    }
    if (!car) {
        engine::Log::Error(Describe() + ": no customizable car on display to paint");
    } else {
        boundCar_ = car;
        switch (PickerTypeSelect) {
        case kBodyPaint: ItemColorToChange = car->CarBodyColor; break;
        case kRims: ItemsColorToChange = car->Wheels; break;
        case kWindows: ItemColorToChange = car->CarWindowsColor; break;
        case kStickers: ItemsColorToChange = car->Stickers; break;
        default:
            engine::Log::Error(Describe() + ": PickerTypeSelect " + std::to_string(PickerTypeSelect) +
                               " is none of 0 body, 1 rims, 2 windows, 3 stickers");
        }
    }
    const std::string key = ColorKey();
    // A non-empty key proves that galeri is not null, because ColorKey returns an empty one
    // without it. The key test must therefore stay ahead of the galeri->selection read below.
    const PrefsStore& prefs = PrefsStore::Instance();
    // A sticker tint only counts while the car shows a sticker.
    if (!key.empty() && prefs.HasKey(key) && (PickerTypeSelect != kStickers || StickerChosen(galeri->selection)))
        Color = prefs.GetColor(key);
    else if (car)
        Color = ColorWorn(*car); // nothing chosen yet: start from what the part looks like now
    // Replaces hue and saturation outright, unlike AdoptRgb, so a grey part does not inherit the
    // hue of the car bound before.
    hsv_ = engine::RgbToHsv(Color);
    ShowOnControls();
}

// Reads the live material or image, not the store. Where there are several rims or sticker spots,
// the first speaks for all, and white stands in when there is nothing to read.
engine::Color ColorPicker::ColorWorn(const CarCustomization& car) const {
    const auto colorOf = [](const engine::Material* material) {
        return material ? material->color() : engine::Color::White();
    };
    switch (PickerTypeSelect) {
    case kBodyPaint: return colorOf(car.BodyMaterial());
    case kWindows: return colorOf(CarCustomization::FirstMaterial(car.CarWindowsColor.Get()));
    case kRims: {
        const std::vector<engine::SceneObject*> rims = car.WheelMeshes();
        return colorOf(rims.empty() ? nullptr : CarCustomization::FirstMaterial(rims.front()));
    }
    case kStickers: {
        // A spot with a picture shows its tint; a bare spot has none to start from.
        engine::SceneObject* spot = car.Stickers.empty() ? nullptr : car.Stickers.front().Get();
        if (!spot) return engine::Color::White();
        if (const auto* image = spot->GetComponent<engine::Image>()) return image->sprite ? image->color : engine::Color::White();
        const engine::Material* material = CarCustomization::FirstMaterial(spot);
        return material && material->mainTexture() ? material->color() : engine::Color::White();
    }
    default: return engine::Color::White();
    }
}

// Example: with hue 0.6 and saturation 0.5 held, a mid grey keeps hue 0.6 but sets saturation to
// 0, while black keeps both and only sets value to 0. Alpha plays no part here.
void ColorPicker::AdoptRgb(const engine::Color& color) {
    const engine::Hsv hsv = engine::RgbToHsv(color);
    // A grey has no hue and a black no saturation: keep the ones the player set, so that
    // dragging the value down and up again comes back to the same colour.
    if (hsv.v > 0 && hsv.s > 0) hsv_.h = hsv.h;
    if (hsv.v > 0) hsv_.s = hsv.s;
    hsv_.v = hsv.v;
}

void ColorPicker::ShowOnControls() {
    // Moving a slider or setting the text may fire the handlers hooked above. They return at once
    // while this is set; otherwise each would read controls that are only partly updated and start
    // another colour change.
    showing_ = true;
    ShowFraction(redSlider, Color.r);
    ShowFraction(greenSlider, Color.g);
    ShowFraction(blueSlider, Color.b);
    ShowFraction(alphaSlider, Color.a);
    ShowFraction(hueSlider, hsv_.h);
    ShowFraction(saturationSlider, hsv_.s);
    ShowFraction(valueSlider, hsv_.v);
    if (engine::InputField* field = hexField.Get()) field->SetText(engine::FormatHex(Color));
    // The swatch beside the hex code shows the same colour from the moment the picker opens.
    if (!CompareLook.empty())
        if (engine::Image* preview = CompareLook.front().Get()) preview->color = Color;
    showing_ = false;
}

void ColorPicker::PickColor(const engine::Color& color) {
    // Must come before ChangeColor, which shows hsv_ on the hue, saturation and value sliders.
    AdoptRgb(color);
    ChangeColor(color);
}

// Unlike HueChanged, this makes sure a hue becomes visible. From white (saturation 0, value 1),
// picking 1/3 raises saturation to 1 and gives pure green; from black, saturation and value are
// both raised if they are 0.
void ColorPicker::PickHue(float hue) {
    hsv_.h = std::clamp(hue, 0.0f, 1.0f);
    // A grey or a black has no hue to show: picking one on the strip gives that hue in full.
    if (hsv_.s <= 0) hsv_.s = 1;
    if (hsv_.v <= 0) hsv_.v = 1;
    ChangeColor(engine::HsvToRgb(hsv_, Color.a));
}

void ColorPicker::RedChanged() {
    if (showing_) return;
    // Starts from the current colour and replaces one channel, so the others do not depend on
    // their sliders, which the scene may leave out. Green and blue work the same way.
    engine::Color c = Color;
    c.r = Fraction(redSlider);
    PickColor(c);
}

void ColorPicker::GreenChanged() {
    if (showing_) return;
    engine::Color c = Color;
    c.g = Fraction(greenSlider);
    PickColor(c);
}

void ColorPicker::BlueChanged() {
    if (showing_) return;
    engine::Color c = Color;
    c.b = Fraction(blueSlider);
    PickColor(c);
}

void ColorPicker::AlphaChanged() {
    if (showing_) return;
    engine::Color c = Color;
    c.a = Fraction(alphaSlider);
    // Goes straight to ChangeColor, since alpha has no bearing on hue, saturation or value.
    ChangeColor(c);
}

void ColorPicker::HueChanged() {
    if (showing_) return;
    // Writes hsv_ directly instead of going through PickColor. Converting back from RGB would lose
    // the hue of a grey, whereas here the slider's position is kept even when the resulting colour
    // does not change.
    hsv_.h = Fraction(hueSlider);
    ChangeColor(engine::HsvToRgb(hsv_, Color.a));
}

void ColorPicker::SaturationChanged() {
    if (showing_) return;
    hsv_.s = Fraction(saturationSlider);
    ChangeColor(engine::HsvToRgb(hsv_, Color.a));
}

void ColorPicker::ValueChanged() {
    if (showing_) return;
    // At value 0 the colour is black, but hsv_ still holds hue and saturation, so raising the
    // slider again restores the old shade.
    hsv_.v = Fraction(valueSlider);
    ChangeColor(engine::HsvToRgb(hsv_, Color.a));
}

void ColorPicker::HexEdited() {
    if (showing_ || !hexField) return;
    const std::optional<engine::Color> typed = engine::ParseHexColor(hexField->text, Color.a);
    if (!typed) {
        // Not a colour: the field goes back to showing the one in use.
        ShowOnControls();
        return;
    }
    PickColor(*typed);
}

// Returns false, with the colour untouched, when the strip is missing, inactive or not laid out,
// or when the point lies outside it and clamping is off.
bool ColorPicker::PickHueAt(const engine::Vec3& screen, bool clampToStrip) {
    engine::Image* strip = hueGradient.Get();
    if (!strip || !strip->Owner()->activeInHierarchy()) return false;
    const engine::UiNode* node = engine::UiSystem::Instance().NodeOf(*strip->Owner());
    const engine::UiVec2 point{screen.x, screen.y};
    if (!node || (!clampToStrip && !node->Contains(point))) return false;
    const engine::UiVec2 local = node->ToLocal(point);
    const engine::UiRect& r = node->rect;
    // Position along the strip as a fraction of its length: with r.x = -100 and width 200, local.x
    // = -50 gives 50/200 = 0.25. A strip of zero length gives 0 instead of dividing by zero.
    const float along = hueGradientVertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                                            : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    PickHue(std::clamp(along, 0.0f, 1.0f));
    return true;
}

void ColorPicker::OnPointerDown(const engine::PointerEvent& e) {
    // Every press sets both fields anew, so a press off the strip clears the hold and later drags
    // are ignored until a press lands on the strip.
    huePointerHeld_ = PickHueAt(e.position, false);
    huePointer_ = e.pointerId;
}

void ColorPicker::OnDragged(const engine::PointerEvent& e) {
    // A drag that started on the strip keeps picking, clamped to its ends, wherever it goes.
    if (huePointerHeld_ && e.pointerId == huePointer_) PickHueAt(e.position, true);
}

// All colour changes pass through here. Color is set first because both the controls and the
// painting read it. Body, rims and windows then go on to Select; stickers may stop short of it.
void ColorPicker::ChangeColor(const engine::Color& color) {
    Color = color;
    ShowOnControls();
    switch (PickerTypeSelect) {
    case kBodyPaint:
    case kWindows: {
        // The body is painted where the car's own refresh paints it.
        CarCustomization* car = boundCar_.Get();
        // BodyMaterial is used only while the bound car exists and the item is still its body
        // object; in other cases the item's own first material is painted.
        engine::Material* material = PickerTypeSelect == kBodyPaint && car && ItemColorToChange == car->CarBodyColor
                                         ? car->BodyMaterial()
                                         : CarCustomization::FirstMaterial(ItemColorToChange.Get());
        if (material) material->SetColor(Color);
        else engine::Log::Error(Describe() + ": the part to paint has no material");
        Select();
        return;
    }
    case kRims:
        // Each wheel is handled on its own: one without a paintable rim is logged and the rest
        // still get the colour.
        for (const engine::Ref<engine::SceneObject>& wheel : ItemsColorToChange) {
            engine::SceneObject* rim = wheel ? wheel->FindChild("wheel") : nullptr;
            if (engine::Material* material = CarCustomization::FirstMaterial(rim)) material->SetColor(Color);
            else engine::Log::Error(Describe() + ": a wheel has no child \"wheel\" with a material");
        }
        Select();
        return;
    case kStickers: {
        // Stickers take a tint only while the car shows one: after "no sticker" the picker
        // neither paints nor stores until a sticker is tried or used again.
        const CarCustomization* car = CarCustomization::instance();
        const ArabaGaleri* galeri = ArabaGaleri::instance();
        // By this point Color and the controls have already moved, so leaving here holds back only
        // the tint and the stored value.
        if (!car || !car->canStickerBePainted || !galeri || !StickerChosen(galeri->selection)) return;
        for (const engine::Ref<engine::SceneObject>& spot : ItemsColorToChange) TintSticker(spot.Get(), Color);
        Select();
        return;
    }
    default: return;
    }
}

void ColorPicker::Select() {
    // ChangeColor has already coloured this swatch through ShowOnControls, but Select is also
    // registered as a method and can be called by itself.
    if (!CompareLook.empty())
        if (engine::Image* preview = CompareLook.front().Get()) preview->color = Color;
    const std::string key = ColorKey();
    // The key is empty without a garage, and also when PickerTypeSelect is outside 0 to 3.
    if (key.empty()) {
        engine::Log::Error(Describe() + ": no car in the garage to store the colour for");
        return;
    }
    PrefsStore::Instance().SetColor(key, Color);
    engine::Log::Info("Color selected: " + engine::FormatRgba(Color));
}

REFLECT_TYPE(ColorPicker) {
    FIELD(Color);
    FIELD(CompareLook);
    FIELD(PickerTypeSelect);
    FIELD(ItemColorToChange);
    FIELD(ItemsColorToChange);
    FIELD(hueGradient);
    FIELD(hueGradientVertical);
    FIELD(redSlider);
    FIELD(greenSlider);
    FIELD(blueSlider);
    FIELD(alphaSlider);
    FIELD(hueSlider);
    FIELD(saturationSlider);
    FIELD(valueSlider);
    FIELD(hexField);
    // The handlers from here on are named as strings in HookControls, so rename them in both
    // places together.
    METHOD(Select);
    METHOD(PickHue);
    METHOD(RedChanged);
    METHOD(GreenChanged);
    METHOD(BlueChanged);
    METHOD(AlphaChanged);
    METHOD(HueChanged);
    METHOD(SaturationChanged);
    METHOD(ValueChanged);
    METHOD(HexEdited);
}
