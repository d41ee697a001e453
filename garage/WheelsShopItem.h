#pragma once
#include "engine/ui/Image.h"
#include "garage/CosmeticShopItem.h"

// A rim set in the garage list: its mesh and two materials go on every wheel of the car, in
// the car's rim colour. A "none" entry, where a list has one, keeps the car's own rims.
class WheelsShopItem : public CosmeticShopItem {
public:
    int WheelsNbr = 0; // index into the car's wheelsCollection; -1 is "the car's own rims"
    engine::Ref<engine::Image> WheelImage;

    void ChangeCarWheels() { TryOn(); }
    void BuyCarWheels() { BuyOrUse(); }

protected:
    int ItemNumber() const override { return WheelsNbr; }
    engine::Image* Picture() const override { return WheelImage.Get(); }
    CustomizationKeys::ItemKind Kind() const override { return CustomizationKeys::ItemKind::Wheels; }
    std::optional<Entry> CatalogueEntry(const CarCustomization& car, int item) const override;
    void Wear(CarCustomization& car, int item, bool preview) override;
    // Rims once fitted stay on the car until others are: trying "none" changes nothing.
    void WearNone(CarCustomization&) override {}
    bool StoresNoneOnTryOn() const override { return false; }
};
