#pragma once
#include "engine/ui/Image.h"
#include "garage/CosmeticShopItem.h"

// A print (livery) in the garage list: laid on the body's main texture.
class PrintShopItem : public CosmeticShopItem {
public:
    int PrintNbr = 0; // index into the car's printsCollection; -1 is "no print"
    engine::Ref<engine::Image> PrintImage;

    void ChangeCarPrint() { TryOn(); }
    void BuyCarPrint() { BuyOrUse(); }

protected:
    int ItemNumber() const override { return PrintNbr; }
    engine::Image* Picture() const override { return PrintImage.Get(); }
    CustomizationKeys::ItemKind Kind() const override { return CustomizationKeys::ItemKind::Prints; }
    std::optional<Entry> CatalogueEntry(const CarCustomization& car, int item) const override;
    void Wear(CarCustomization& car, int item, bool preview) override;
    void WearNone(CarCustomization& car) override;
    // A car with no print chosen wears none (the body is plain paint), so "none" is in use.
    int MissingCurrentNumber() const override { return -1; }
};
