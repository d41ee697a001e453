/*
 * Fills in the sticker part of a shop entry: price and picture come from the car's
 * stickersCollection, and wearing one hands image and tint to ShowStickers. Wear and WearNone also
 * keep canStickerBePainted in step with what the car shows.
 */
#include "garage/StickersShopItem.h"

#include "core/PrefsKeys.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "garage/CarCustomization.h"
#include "garage/CustomizationKeys.h"
#include "garage/LookParts.h"

std::optional<CosmeticShopItem::Entry> StickersShopItem::CatalogueEntry(const CarCustomization& car, int item) const {
    const StickersCollection* sticker = LookParts::At(car.stickersCollection, item);
    if (!sticker) return std::nullopt;
    return Entry{sticker->Price, sticker->StickerImage};
}

// Police play, PlayAsCop stored as 1, starts from the police decal; anything else gives -1, "no
// sticker".
int StickersShopItem::MissingCurrentNumber() const {
    const bool police = engine::PrefsStore::Instance().GetInt(Keys::PlayAsCop) == 1;
    return police ? CarCustomization::kPoliceSticker : -1;
}

// `item` must already be a valid index, as it is not checked here.
void StickersShopItem::Wear(CarCustomization& car, int item, bool) {
    const engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    const std::string tintKey = CustomizationKeys::CarStickersColor(CarId);
    car.ShowStickers(car.stickersCollection[size_t(item)].StickerImage,
                     prefs.HasKey(tintKey) ? prefs.GetColor(tintKey) : engine::Color::White());
    car.canStickerBePainted = true;
}

void StickersShopItem::WearNone(CarCustomization& car) {
    car.ShowStickers(nullptr, engine::Color{0, 0, 0, 0});
    car.canStickerBePainted = false;
}

REFLECT_TYPE(StickersShopItem) {
    t.Base<CosmeticShopItem>();
    FIELD(StickerNbr);
    FIELD(StickerImage);
    METHOD(ChangeCarSticker);
    METHOD(BuyCarSticker);
}
