#pragma once
#include "engine/ui/Image.h"
#include "garage/CosmeticShopItem.h"

// A spoiler in the garage list: the car's spoiler object of the same index is shown, the
// others hidden. A car that never chose one shows no entry as in use.
class SpoilersShopItem : public CosmeticShopItem {
public:
    int SpoilerNbr = 0; // index into the car's spoilerCollection and Spoilers; -1 is "no spoiler"
    engine::Ref<engine::Image> SpoilerImage;

    void ChangeCarSpoiler() { TryOn(); }
    void BuyCarSpoilers() { BuyOrUse(); }

protected:
    int ItemNumber() const override { return SpoilerNbr; }
    engine::Image* Picture() const override { return SpoilerImage.Get(); }
    CustomizationKeys::ItemKind Kind() const override { return CustomizationKeys::ItemKind::Spoilers; }
    std::optional<Entry> CatalogueEntry(const CarCustomization& car, int item) const override;
    void Wear(CarCustomization& car, int item, bool preview) override;
    void WearNone(CarCustomization& car) override;
    bool InUseNeedsCurrentKey() const override { return true; }
};
