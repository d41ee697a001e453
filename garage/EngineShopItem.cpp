/*
 * Draws one engine level's entry in the garage list and sells that level. Drawing and buying both
 * begin with CarOnDisplay, which refreshes CarId and checks the level against the car's list, and
 * then compare EngineNbr with the one level stored for that car. A purchase goes coins first, then
 * store, then redraw, because the entries read their state back from the store and keep no copy of
 * it.
 */
#include "garage/EngineShopItem.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/CarCustomization.h"
#include "garage/CustomizationKeys.h"
#include "garage/GarageCoins.h"
#include "garage/LookParts.h"

using engine::PrefsStore;

std::string EngineShopItem::Describe() const { return "EngineShopItem '" + (Owner() ? Owner()->Path() : "") + "'"; }

CarCustomization* EngineShopItem::CarOnDisplay() {
    CarCustomization* car = CarCustomization::instance();
    if (!car) {
        engine::Log::Error(Describe() + ": no customizable car on display");
        return nullptr;
    }
    CarId = car->CarId;
    // Callers index engineCollection with EngineNbr unchecked, so they rely on this test and must
    // stop on null.
    if (!LookParts::At(car->engineCollection, EngineNbr)) {
        engine::Log::Error(Describe() + ": level " + std::to_string(EngineNbr) + " is not in the engine list of car " +
                           std::to_string(CarId));
        return nullptr;
    }
    return car;
}

void EngineShopItem::UpdatePrices() {
    CarCustomization* car = CarOnDisplay();
    if (!car) return;
    const PrefsStore& prefs = PrefsStore::Instance();
    const std::string key = CustomizationKeys::CarEngine(CarId);
    const bool stored = prefs.HasKey(key);
    const int level = stored ? prefs.GetInt(key) : 0;
    const EnginesCollection& entry = car->engineCollection[size_t(EngineNbr)];

    // With level 2 stored, entry 2 is owned, entries 0 and 1 are upgraded and entry 3 shows its
    // price. With nothing stored, level is also 0, and only `stored` keeps entry 0 from looking
    // owned.
    const bool owned = stored && level == EngineNbr;
    const bool upgraded = !owned && EngineNbr < level;
    if (!owned && !upgraded) LookParts::SetLabel(Price, std::to_string(entry.Price));
    LookParts::Show(PriceObj, !owned && !upgraded);
    LookParts::Show(CoinObj, !owned && !upgraded);
    LookParts::Show(SelectedObj, owned);
    LookParts::Show(UpgradedObj, upgraded);
    if (engine::Image* image = EngineImage.Get()) image->sprite = entry.EngineImage;
}

void EngineShopItem::UpdateAllOthers() {
    // One purchase can change several entries: the level owned before becomes an upgraded one.
    for (EngineShopItem* item : engine::World::Current().FindAllComponents<EngineShopItem>()) item->UpdatePrices();
}

void EngineShopItem::ChangeCarEngineBtns() {
    UpdatePrices();
    UpdateAllOthers();
}

void EngineShopItem::BuyCarEngine() {
    CarCustomization* car = CarOnDisplay();
    if (!car) return;
    PrefsStore& prefs = PrefsStore::Instance();
    const std::string key = CustomizationKeys::CarEngine(CarId);
    // A level at or below the one owned is already in the car: never charged twice.
    if (prefs.HasKey(key) && prefs.GetInt(key) >= EngineNbr) return;
    if (!GarageCoins::Spend(car->engineCollection[size_t(EngineNbr)].Price, Describe())) return;
    // Must come before the redraw, which reads this key.
    prefs.SetInt(key, EngineNbr);
    UpdatePrices();
    UpdateAllOthers();
}

REFLECT_TYPE(EngineShopItem) {
    FIELD(EngineNbr);
    FIELD(Price);
    FIELD(EngineImage);
    FIELD(CarId);
    FIELD(SelectedObj);
    FIELD(PriceObj);
    FIELD(CoinObj);
    FIELD(UpgradedObj);
    METHOD(UpdatePrices);
    METHOD(UpdateAllOthers);
    METHOD(ChangeCarEngineBtns);
    METHOD(BuyCarEngine);
}
