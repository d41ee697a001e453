#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class CarCustomization;

// One engine level in the garage list. Levels are bought once each, in any order; the store
// keeps only the highest level bought, which the car's applier turns into engine torque.
class EngineShopItem : public engine::Behaviour {
public:
    int EngineNbr = 0; // the level: an index into the car's engineCollection
    engine::Ref<engine::Text> Price;
    engine::Ref<engine::Image> EngineImage;
    int CarId = 0; // of the car on display, copied whenever the entry acts
    engine::Ref<engine::SceneObject> SelectedObj; // "owned": the level stored
    engine::Ref<engine::SceneObject> PriceObj;
    engine::Ref<engine::SceneObject> CoinObj;
    engine::Ref<engine::SceneObject> UpgradedObj; // a level below the one stored

    void OnActivated() override { UpdatePrices(); }

    void UpdatePrices();
    void UpdateAllOthers();
    void ChangeCarEngineBtns();
    void BuyCarEngine();

private:
    CarCustomization* CarOnDisplay();
    std::string Describe() const;
};
