/*
 * Fills in the rim part of a shop entry: price and picture come from the car's wheelsCollection,
 * and wearing a set fits it and then tints it with the car's stored rim colour, or white if none
 * is stored.
 */
#include "garage/WheelsShopItem.h"

#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "garage/CarCustomization.h"
#include "garage/LookParts.h"

std::optional<CosmeticShopItem::Entry> WheelsShopItem::CatalogueEntry(const CarCustomization& car, int item) const {
    const WheelsCollection* rims = LookParts::At(car.wheelsCollection, item);
    if (!rims) return std::nullopt;
    return Entry{rims->Price, rims->WheelImage};
}

void WheelsShopItem::Wear(CarCustomization& car, int item, bool) {
    const WheelsCollection& rims = car.wheelsCollection[size_t(item)];
    const engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    const std::string colorKey = CustomizationKeys::CarWheelsColor(CarId);
    // The rim colour chosen earlier carries over to the new rims.
    const engine::Color color = prefs.HasKey(colorKey) ? prefs.GetColor(colorKey) : engine::Color::White();
    car.FitWheels(rims);
    // Comes after FitWheels so that the colour lands on the new rims. Only the first material is
    // tinted, and a rim without one is skipped.
    for (engine::SceneObject* rim : car.WheelMeshes())
        if (engine::Material* first = CarCustomization::FirstMaterial(rim)) first->SetColor(color);
}

REFLECT_TYPE(WheelsShopItem) {
    t.Base<CosmeticShopItem>();
    FIELD(WheelsNbr);
    FIELD(WheelImage);
    METHOD(ChangeCarWheels);
    METHOD(BuyCarWheels);
}
