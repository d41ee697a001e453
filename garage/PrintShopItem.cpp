/*
 * Fills in the print-specific steps of CosmeticShopItem: finding a print's price and picture, and
 * putting its texture on the body or taking it off.
 */
#include "garage/PrintShopItem.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "garage/CarCustomization.h"
#include "garage/LookParts.h"

std::optional<CosmeticShopItem::Entry> PrintShopItem::CatalogueEntry(const CarCustomization& car, int item) const {
    const PrintsCollection* print = LookParts::At(car.printsCollection, item);
    if (!print) return std::nullopt;
    return Entry{print->Price, print->PrintImage};
}

// The print goes on the body's paint material, where the car's own refresh puts it too.
void PrintShopItem::Wear(CarCustomization& car, int item, bool) {
    // The index is not checked here, so `item` must be one for which CatalogueEntry finds a print.
    // A car without a body material is left alone.
    if (engine::Material* body = car.BodyMaterial()) body->SetMainTexture(car.printsCollection[size_t(item)].PrintTexture);
}

void PrintShopItem::WearNone(CarCustomization& car) {
    if (engine::Material* body = car.BodyMaterial()) body->SetMainTexture(nullptr);
}

REFLECT_TYPE(PrintShopItem) {
    t.Base<CosmeticShopItem>();
    FIELD(PrintNbr);
    FIELD(PrintImage);
    METHOD(ChangeCarPrint);
    METHOD(BuyCarPrint);
}
