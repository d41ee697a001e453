#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Slider;
class Text;
} // namespace engine
class CarCustomization;

// The garage's suspension panel: step buttons set the front and rear travel on the car on
// display at once; paying stores what changed, for the levels to apply.
class SuspensionShopItem : public engine::Behaviour {
public:
    int SuspensionNbr = 0; // index into the car's suspensionCollection
    int CarId = 0;         // of the car on display, copied whenever the panel acts
    engine::Ref<engine::SceneObject> PriceObj;
    engine::Ref<engine::SceneObject> CoinObj;
    engine::Ref<engine::Text> Price;
    engine::Ref<engine::Slider> MainSliderFront; // travel in metres
    engine::Ref<engine::Slider> MainSliderRear;
    float MainInt = 0.05f;           // metres a step button moves
    float DefaultMainSlider = 0.05f; // metres shown for a car without wheels to read its travel from

    void OnActivated() override { UpdatePrices(); }

    void UpdatePrices();
    void PlusValFront();
    void MinusValFront();
    void PlusValRear();
    void MinusValRear();
    void BuyCarSuspension();

private:
    CarCustomization* CarOnDisplay();
    // Moves the slider by `delta` (its range limits it) and sets that travel on the car's
    // front or rear wheels.
    void Step(const engine::Ref<engine::Slider>& slider, float delta, bool front);
    // The travel the car has on that axle: the one bought, else the one it was built with.
    float TravelOwned(const CarCustomization& car, bool front) const;
    std::string Describe() const;
};
