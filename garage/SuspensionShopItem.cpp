/*
 * Runs the suspension panel over three values: the sliders, the wheels of the car on display and
 * the travel kept in the prefs. A step changes slider and wheels only; buying charges the kit's
 * price and then stores the travel. UpdatePrices brings the sliders back to the travel the car
 * owns.
 */
#include "garage/SuspensionShopItem.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/CarCustomization.h"
#include "garage/CustomizationKeys.h"
#include "garage/GarageCoins.h"
#include "garage/LookParts.h"
#include "platform/vehicle/VehicleController.h"

using engine::PrefsStore;

std::string SuspensionShopItem::Describe() const {
    return "SuspensionShopItem '" + (Owner() ? Owner()->Path() : "") + "'";
}

// CarId is copied before the kit is checked, as both the error text and the prefs keys in
// TravelOwned use it. A car returned from here has SuspensionNbr in its list, so callers index
// suspensionCollection without another check.
CarCustomization* SuspensionShopItem::CarOnDisplay() {
    CarCustomization* car = CarCustomization::instance();
    if (!car) {
        engine::Log::Error(Describe() + ": no customizable car on display");
        return nullptr;
    }
    CarId = car->CarId;
    if (!LookParts::At(car->suspensionCollection, SuspensionNbr)) {
        engine::Log::Error(Describe() + ": kit " + std::to_string(SuspensionNbr) +
                           " is not in the suspension list of car " + std::to_string(CarId));
        return nullptr;
    }
    return car;
}

void SuspensionShopItem::UpdatePrices() {
    CarCustomization* car = CarOnDisplay();
    // Without a car or kit the label and sliders keep what they last showed.
    if (!car) return;
    LookParts::SetLabel(Price, std::to_string(car->suspensionCollection[size_t(SuspensionNbr)].Price));
    LookParts::Show(PriceObj, true);
    LookParts::Show(CoinObj, true);
    if (engine::Slider* s = MainSliderFront.Get()) s->SetValue(TravelOwned(*car, true));
    if (engine::Slider* s = MainSliderRear.Get()) s->SetValue(TravelOwned(*car, false));
}

// Reads the keys of CarId, so CarOnDisplay has to run first to make that the id of `car`.
float SuspensionShopItem::TravelOwned(const CarCustomization& car, bool front) const {
    const PrefsStore& prefs = PrefsStore::Instance();
    const std::string key = front ? CustomizationKeys::CarSuspensionFront(CarId) : CustomizationKeys::CarSuspensionRear(CarId);
    if (prefs.HasKey(key)) return prefs.GetFloat(key);
    // Nothing bought: the travel the car was built with, which is what it drives on.
    const float built = front ? car.OrigSuspensionFront : car.OrigSuspensionRear;
    return built > 0 ? built : DefaultMainSlider;
}

void SuspensionShopItem::Step(const engine::Ref<engine::Slider>& slider, float delta, bool front) {
    engine::Slider* s = slider.Get();
    if (!s) {
        engine::Log::Error(Describe() + (front ? ": no MainSliderFront" : ": no MainSliderRear"));
        return;
    }
    // The slider moves even when no car is there to follow it. The wheels below get the value read
    // back from it, not the sum: at 0.20 a step of 0.05 sets 0.25, but at the end of the range
    // they stay at the limit.
    s->SetValue(s->value() + delta);
    CarCustomization* car = CarCustomization::instance();
    platform::VehicleController* controller = car ? car->currentController.Get() : nullptr;
    if (!controller) {
        engine::Log::Error(Describe() + ": the car on display has no VehicleController to set the travel on");
        return;
    }
    const engine::Ref<platform::WheelCollider> wheels[] = {
        front ? controller->FrontLeftWheelCollider : controller->RearLeftWheelCollider,
        front ? controller->FrontRightWheelCollider : controller->RearRightWheelCollider};
    for (const auto& wheel : wheels)
        if (platform::WheelCollider* w = wheel.Get()) w->suspensionDistance = s->value();
}

void SuspensionShopItem::PlusValFront() { Step(MainSliderFront, MainInt, true); }
void SuspensionShopItem::MinusValFront() { Step(MainSliderFront, -MainInt, true); }
void SuspensionShopItem::PlusValRear() { Step(MainSliderRear, MainInt, false); }
void SuspensionShopItem::MinusValRear() { Step(MainSliderRear, -MainInt, false); }

void SuspensionShopItem::BuyCarSuspension() {
    CarCustomization* car = CarOnDisplay();
    // Everything that can fail comes before the first write: with no car, no kit or a refused
    // payment nothing is stored.
    if (!car) return;
    // Every purchase is charged, also one that changes nothing.
    if (!GarageCoins::Spend(car->suspensionCollection[size_t(SuspensionNbr)].Price, Describe())) return;
    PrefsStore& prefs = PrefsStore::Instance();
    // Only an axle the player moved off what the car already has is stored; the other keeps
    // following the car as built. Steps up and back down again may leave a float's last bit.
    constexpr float kSameTravelM = 0.0005f;
    const auto store = [&](const engine::Ref<engine::Slider>& slider, bool front) {
        const engine::Slider* s = slider.Get();
        // With 0.20 owned, a slider at 0.25 differs by 0.05 and is stored, while one at 0.2000001
        // counts as unmoved. Each axle is compared on its own.
        if (!s || std::abs(s->value() - TravelOwned(*car, front)) < kSameTravelM) return;
        prefs.SetFloat(front ? CustomizationKeys::CarSuspensionFront(CarId) : CustomizationKeys::CarSuspensionRear(CarId),
                       s->value());
    };
    store(MainSliderFront, true);
    store(MainSliderRear, false);
    // Reads the sliders back from the store, so an axle that was skipped drops any tiny leftover
    // from stepping.
    UpdatePrices();
}

REFLECT_TYPE(SuspensionShopItem) {
    FIELD(SuspensionNbr);
    FIELD(CarId);
    FIELD(PriceObj);
    FIELD(CoinObj);
    FIELD(Price);
    FIELD(MainSliderFront);
    FIELD(MainSliderRear);
    FIELD(MainInt);
    FIELD(DefaultMainSlider);
    METHOD(UpdatePrices);
    METHOD(PlusValFront);
    METHOD(MinusValFront);
    METHOD(PlusValRear);
    METHOD(MinusValRear);
    METHOD(BuyCarSuspension);
}
