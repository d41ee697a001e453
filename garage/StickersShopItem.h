#pragma once
#include "engine/ui/Image.h"
#include "garage/CosmeticShopItem.h"

// A sticker in the garage list: shown on every sticker spot of the car, tinted with the
// car's sticker colour. Choosing "no sticker" also stops the sticker paint picker.
class StickersShopItem : public CosmeticShopItem {
public:
    int StickerNbr = 0; // index into the car's stickersCollection; -1 is "no sticker"
    engine::Ref<engine::Image> StickerImage;

    void ChangeCarSticker() { TryOn(); }
    void BuyCarSticker() { BuyOrUse(); }

protected:
    int ItemNumber() const override { return StickerNbr; }
    engine::Image* Picture() const override { return StickerImage.Get(); }
    CustomizationKeys::ItemKind Kind() const override { return CustomizationKeys::ItemKind::Stickers; }
    std::optional<Entry> CatalogueEntry(const CarCustomization& car, int item) const override;
    void Wear(CarCustomization& car, int item, bool preview) override;
    void WearNone(CarCustomization& car) override;
    // A car that never chose a sticker shows none, or as a police car its decal.
    int MissingCurrentNumber() const override;
    bool KeepsNonePictureWhileChosen() const override { return true; }
};
