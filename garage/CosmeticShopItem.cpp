/*
 * Runs a shop entry through showing its state, trying it on, and buying or using it, with the
 * store as the only record of what is owned and worn. Each operation first fetches the car on
 * display, which refreshes CarId, because the store keys are built from it. Buying writes the
 * choice and the unlock, then hands over to TryOn to dress the car and refresh all entries of the
 * same kind. Subclasses supply the catalogue, the keys' kind and the way a look is worn.
 */
#include "garage/CosmeticShopItem.h"

#include "core/DilSistemim1.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/CarCustomization.h"
#include "garage/GarageCoins.h"
#include "garage/LookParts.h"

using engine::PrefsStore;

namespace {
// The "none" entry's picture: a faint tint instead of an item picture.
constexpr engine::Color kNonePictureTint{255 / 255.0f, 255 / 255.0f, 225 / 255.0f, 50 / 255.0f};
constexpr const char* kUseLabel = "USE";

// "USE" in the chosen language, from the translations the price label carries.
std::string UseLabel(const engine::Ref<engine::Text>& price) { return DilSistemim::ChosenOn(price.Get(), kUseLabel); }
} // namespace

std::string CosmeticShopItem::Describe() const { return TypeName() + " '" + (Owner() ? Owner()->Path() : "") + "'"; }

CarCustomization* CosmeticShopItem::CarOnDisplay() {
    CarCustomization* car = CarCustomization::instance();
    if (!car) {
        engine::Log::Error(Describe() + ": no customizable car on display");
        return nullptr;
    }
    // Must happen before CurrentKey or UnlockKey is called, or they would name the previous car's
    // records.
    CarId = car->CarId;
    return car;
}

std::optional<CosmeticShopItem::Entry> CosmeticShopItem::EntryOf(const CarCustomization& car, int item) const {
    std::optional<Entry> entry = CatalogueEntry(car, item);
    if (!entry)
        engine::Log::Error(Describe() + ": item " + std::to_string(item) + " is not in the catalogue of car " +
                           std::to_string(car.CarId));
    return entry;
}

bool CosmeticShopItem::Usable(int item, const Entry& entry) const {
    // The presence of the unlock key is what counts; its value is not read.
    return item == -1 || entry.price == 0 || PrefsStore::Instance().HasKey(UnlockKey(item));
}

void CosmeticShopItem::UpdatePrices() {
    CarCustomization* car = CarOnDisplay();
    if (!car) return;
    const PrefsStore& prefs = PrefsStore::Instance();
    const std::string currentKey = CurrentKey();
    const bool stored = prefs.HasKey(currentKey);
    // With nothing stored, the kind's default applies. If that is 0, entry 0 shows as in use,
    // unless InUseNeedsCurrentKey demands a stored choice.
    const int current = stored ? prefs.GetInt(currentKey) : MissingCurrentNumber();
    const int item = ItemNumber();
    engine::Image* picture = Picture();

    // The coin mark goes with a price only: beside "USE" it would read as a cost.
    const auto markInUse = [&](bool inUse, bool costs) {
        LookParts::Show(PriceObj, !inUse);
        LookParts::Show(CoinObj, !inUse && costs);
        LookParts::Show(SelectedObj, inUse);
    };

    if (item == -1) {
        if (picture && !(KeepsNonePictureWhileChosen() && stored && current == -1)) {
            picture->sprite = nullptr;
            picture->color = kNonePictureTint;
        }
        if (current != -1) LookParts::SetLabel(Price, UseLabel(Price));
        markInUse(current == -1, false);
        return;
    }

    const std::optional<Entry> entry = EntryOf(*car, item);
    if (!entry) return;
    const bool inUse = current == item && (stored || !InUseNeedsCurrentKey());
    const bool usable = Usable(item, *entry);
    // The label is left alone while in use, because markInUse hides the price object then. A
    // locked entry priced 500 reads "500" with the coin mark; once unlocked it reads the "USE"
    // text without it.
    if (!inUse) LookParts::SetLabel(Price, usable ? UseLabel(Price) : std::to_string(entry->price));
    markInUse(inUse, !usable);
    if (picture) picture->sprite = entry->picture;
}

void CosmeticShopItem::UpdateAllOthers() {
    // Compares exact types, so choosing a wheel, say, does not refresh stickers.
    const engine::TypeInfo* kind = Type();
    for (CosmeticShopItem* item : engine::World::Current().FindAllComponents<CosmeticShopItem>())
        if (item->Type() == kind) item->UpdatePrices();
}

void CosmeticShopItem::TryOn() {
    CarCustomization* car = CarOnDisplay();
    if (!car) return;
    PrefsStore& prefs = PrefsStore::Instance();
    const int item = ItemNumber();
    if (item == -1) {
        if (StoresNoneOnTryOn()) prefs.SetInt(CurrentKey(), -1);
        WearNone(*car);
    } else {
        const std::optional<Entry> entry = EntryOf(*car, item);
        if (!entry) return;
        // A locked entry leaves before anything is stored, so previewing cannot change the
        // recorded choice.
        if (!Usable(item, *entry)) {
            // A preview: it lasts until another entry is tried or the car is refreshed, and
            // the labels keep marking the item actually in use.
            Wear(*car, item, true);
            return;
        }
        prefs.SetInt(CurrentKey(), item);
        Wear(*car, item, false);
    }
    UpdatePrices();
    UpdateAllOthers();
}

void CosmeticShopItem::BuyOrUse() {
    CarCustomization* car = CarOnDisplay();
    if (!car) return;
    PrefsStore& prefs = PrefsStore::Instance();
    const int item = ItemNumber();
    bool buying = false;
    if (item != -1) {
        const std::optional<Entry> entry = EntryOf(*car, item);
        if (!entry) return;
        buying = !Usable(item, *entry);
        // Coins are taken before either key is written: a refused payment leaves the store's
        // choice and unlocks as they were.
        if (buying && !GarageCoins::Spend(entry->price, Describe())) return;
    }
    prefs.SetInt(CurrentKey(), item);
    // Must precede TryOn, which asks Usable again; without this key a paid entry would still count
    // as locked and be worn only as a preview.
    if (buying) prefs.SetInt(UnlockKey(item), 1);
    // Now usable, so trying it on applies it and refreshes the labels.
    TryOn();
}

REFLECT_TYPE(CosmeticShopItem) {
    FIELD(Price);
    FIELD(CarId);
    FIELD(SelectedObj);
    FIELD(PriceObj);
    FIELD(CoinObj);
    METHOD(UpdatePrices);
    METHOD(UpdateAllOthers);
}
