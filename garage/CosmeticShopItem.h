#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image2D.h"
#include "garage/CustomizationKeys.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class CarCustomization;

// One entry of a garage list of looks that are bought once per car and then used freely on
// it: prints, stickers, wheels, spoilers. The entry shows its price or "USE" (or the "in use"
// mark), lets the player try the look on and buys or uses it. Item -1 is the "none" entry.
// The truth is in the store: the car's current item and one unlock key per bought item.
//
// The four kinds share this one algorithm; each supplies its key kind, its catalogue list and how
// its look goes on the car, plus the few rules where the kinds differ.
class CosmeticShopItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Price; // the price or "USE"
    int CarId = 0;                   // of the car on display, copied whenever the entry acts
    engine::Ref<engine::SceneObject> SelectedObj; // the "in use" mark
    engine::Ref<engine::SceneObject> PriceObj;
    engine::Ref<engine::SceneObject> CoinObj;

    void OnActivated() override { UpdatePrices(); }

    void UpdatePrices();
    // Refreshes every entry of the same kind, so exactly one shows the "in use" mark.
    void UpdateAllOthers();

protected:
    CosmeticShopItem() = default;

    // The kind's try-on and buy-or-use operations.
    void TryOn();
    void BuyOrUse();

    struct Entry {
        int price = 0;
        engine::ImageRef picture; // for the shop list
    };
    virtual int ItemNumber() const = 0;
    virtual engine::Image* Picture() const = 0;
    virtual CustomizationKeys::ItemKind Kind() const = 0;
    // Entry `item` of the car's list of this kind; nullopt when the list has no such entry.
    virtual std::optional<Entry> CatalogueEntry(const CarCustomization& car, int item) const = 0;
    // Puts entry `item` on the car: for good once chosen, or as a preview of a locked entry.
    virtual void Wear(CarCustomization& car, int item, bool preview) = 0;
    // What trying on the "none" entry does to the car.
    virtual void WearNone(CarCustomization& car) = 0;

    // Where the kinds differ. The current number a missing current key reads as:
    virtual int MissingCurrentNumber() const { return 0; }
    // A numbered entry shows "in use" only while the current key exists:
    virtual bool InUseNeedsCurrentKey() const { return false; }
    // Trying on "none" stores -1 (otherwise only buy-or-use does):
    virtual bool StoresNoneOnTryOn() const { return true; }
    // The "none" entry leaves its picture alone while -1 is stored:
    virtual bool KeepsNonePictureWhileChosen() const { return false; }

    // "PrintShopItem 'Canvas/Prints/Print2'", for error lines.
    std::string Describe() const;

private:
    // The car on display, its id copied into CarId; null, with an error line, when none is.
    CarCustomization* CarOnDisplay();
    // The entry, or nullopt with an error line when the car's list lacks it.
    std::optional<Entry> EntryOf(const CarCustomization& car, int item) const;
    bool Usable(int item, const Entry& entry) const;
    std::string CurrentKey() const { return CustomizationKeys::Current(Kind(), CarId); }
    std::string UnlockKey(int item) const { return CustomizationKeys::Unlocked(Kind(), item, CarId); }
};
