/*
 * Fills in the spoiler part of a shop entry. Price and picture come from the car's
 * spoilerCollection, a preview shows one spoiler by its index, and a real choice redraws the car
 * from the store.
 */
#include "garage/SpoilersShopItem.h"

#include "engine/reflect/TypeRegistry.h"
#include "garage/CarCustomization.h"
#include "garage/LookParts.h"

std::optional<CosmeticShopItem::Entry> SpoilersShopItem::CatalogueEntry(const CarCustomization& car, int item) const {
    const SpoilerCollection* spoiler = LookParts::At(car.spoilerCollection, item);
    if (!spoiler) return std::nullopt;
    return Entry{spoiler->Price, spoiler->SpoilerImage};
}

void SpoilersShopItem::Wear(CarCustomization& car, int item, bool preview) {
    if (!preview) {
        // Chosen: the car shows what the store now says, like every later refresh will.
        car.AddSpoilers();
        return;
    }
    car.ShowOnlySpoiler(item);
}

// No item number is needed: the same refresh as after a choice.
void SpoilersShopItem::WearNone(CarCustomization& car) { car.AddSpoilers(); }

REFLECT_TYPE(SpoilersShopItem) {
    t.Base<CosmeticShopItem>();
    FIELD(SpoilerNbr);
    FIELD(SpoilerImage);
    METHOD(ChangeCarSpoiler);
    METHOD(BuyCarSpoilers);
}
