/*
 * Sells the cars through one table, kOffers, which ties each car number to the shop fields holding
 * its item code, price and buy button. BuyItem finds the offer by its code, takes the coins, and
 * only then records ownership, hides the button and selects the car. ResetBuy runs on the first
 * frame and clears the item codes' keys, while ownership is read from the catalogue's own key for
 * each car.
 */
#include "garage/ShopManager.h"

#include "core/PrefsKeys.h"
#include "core/Wallet.h"
#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "garage/CarCatalogue.h"
#include "garage/GarageCoins.h"

using engine::PrefsStore;

namespace {

constexpr float kPurchaseVolume = 0.7f;

// The shop's own order of the cars: 1, 2, the off-road 2, then 3 to 7. The first item code
// that matches names the car.
using S = ShopManager;
// The entries hold pointers to members, not values, so the table can be constant while codes,
// prices and buttons come from the scene. Each number here must exist in CarCatalogue, since
// Find's result is used without a null check.
constexpr S::Offer kOffers[] = {
    {1, &S::Arac1Adi, &S::Arac1Fiyati, &S::SatinAlButonu1},
    {2, &S::Arac2Adi, &S::Arac2Fiyati, &S::SatinAlButonu2},
    {CarCatalogue::OffRoadNumber, &S::Arac22Adi, &S::Arac22Fiyati, &S::SatinAlButonu22},
    {3, &S::Arac3Adi, &S::Arac3Fiyati, &S::SatinAlButonu3},
    {4, &S::Arac4Adi, &S::Arac4Fiyati, &S::SatinAlButonu4},
    {5, &S::Arac5Adi, &S::Arac5Fiyati, &S::SatinAlButonu5},
    {6, &S::Arac6Adi, &S::Arac6Fiyati, &S::SatinAlButonu6},
    {7, &S::Arac7Adi, &S::Arac7Fiyati, &S::SatinAlButonu7},
};

} // namespace

ShopManager* ShopManager::instance() {
    return engine::CurrentWorldInstance<ShopManager>();
}

void ShopManager::OnCreated() { engine::WorldInstance<ShopManager>() = this; }

void ShopManager::OnDestroyed() {
    engine::ForgetWorldInstance(this);
}

void ShopManager::OnFirstFrame() {
    // Replaces whatever the scene data put in audioSource. Without a source the shop still sells,
    // but silently.
    audioSource = Owner()->GetComponent<engine::AudioSource>();
    if (!audioSource) engine::Log::Error("ShopManager on '" + Owner()->Path() + "': the object has no audio source");
    ResetBuy();
}

void ShopManager::OnFrame() {
    // Read afresh every frame, so coins spent elsewhere in the garage show up without a call to
    // the shop.
    if (engine::Text* label = DahiliParaText.Get())
        label->text = std::to_string(Wallet::Current().Balance());
}

void ShopManager::HideButton(const Offer& offer) {
    if (engine::SceneObject* button = (this->*offer.button).Get()) button->SetActive(false);
}

// Each visit to the shop starts with no car "bought this visit"; owned cars lose their buy button.
void ShopManager::ResetBuy() {
    PrefsStore& prefs = PrefsStore::Instance();
    for (const Offer& offer : kOffers) {
        const std::string& code = this->*offer.code;
        // An item code must differ from the car's ownership key: this write comes before the
        // ownership test and would wipe it.
        if (!code.empty()) prefs.SetInt(code, 0);
        if (prefs.GetInt(CarCatalogue::Find(offer.number)->ownershipKey) == 1) HideButton(offer);
    }
}

void ShopManager::PlayPurchaseSound() {
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(SatinAlmaSesi, kPurchaseVolume);
}

void ShopManager::BuyItem(const std::string& itemCode) {
    const Offer* offer = nullptr;
    // Offers with an empty code are skipped, or an empty itemCode would buy the first car left
    // blank.
    for (const Offer& o : kOffers)
        if (!(this->*o.code).empty() && this->*o.code == itemCode) {
            offer = &o;
            break;
        }
    if (!offer) {
        engine::Log::Warning("ShopManager: no car has the item code '" + itemCode + "'");
        return;
    }
    // Pay is used instead of Spend because the shop has its own not-enough-coins panel; Spend
    // would open the customization menu's.
    const GarageCoins::Payment payment = GarageCoins::Pay(this->*offer->price, "car " + itemCode);
    if (payment == GarageCoins::Payment::ShortOfCoins) {
        engine::Log::Info("Yetersiz Para");
        if (engine::SceneObject* panel = YetersizParaPaneli.Get()) panel->SetActive(true);
    }
    // A bad price also ends here, with no panel, and nothing has been stored yet.
    if (payment != GarageCoins::Payment::Paid) return;
    PrefsStore& prefs = PrefsStore::Instance();
    const CarEntry& car = *CarCatalogue::Find(offer->number);
    prefs.SetInt(car.ownershipKey, 1);
    // Marks the car as bought this visit, until ResetBuy sets it back to 0.
    prefs.SetInt(itemCode, 1);
    HideButton(*offer);
    PlayPurchaseSound();
    prefs.SetInt(Keys::ArabaSatinAlindimi, 1);
    CarCatalogue::StoreSelection(car);
    engine::Log::Info("Kalan Paranız: " + std::to_string(Wallet::Current().Balance()));
}

// Stores the selection for any number in the catalogue and does not test whether the car is owned.
void ShopManager::SelectCurrentCar(int number) {
    if (const CarEntry* car = CarCatalogue::Find(number)) CarCatalogue::StoreSelection(*car);
    else engine::Log::Error("ShopManager: there is no car number " + std::to_string(number));
}

REFLECT_TYPE(ShopManager) {
    FIELD(SatinAlmaSesi);
    FIELD(audioSource);
    FIELD(DahiliParaText);
    FIELD(YetersizParaPaneli);
    FIELD(Arac1Adi);
    FIELD(Arac1Fiyati);
    FIELD(SatinAlButonu1);
    FIELD(Arac2Adi);
    FIELD(Arac2Fiyati);
    FIELD(SatinAlButonu2);
    FIELD(Arac22Adi);
    FIELD(Arac22Fiyati);
    FIELD(SatinAlButonu22);
    FIELD(Arac3Adi);
    FIELD(Arac3Fiyati);
    FIELD(SatinAlButonu3);
    FIELD(Arac4Adi);
    FIELD(Arac4Fiyati);
    FIELD(SatinAlButonu4);
    FIELD(Arac5Adi);
    FIELD(Arac5Fiyati);
    FIELD(SatinAlButonu5);
    FIELD(Arac6Adi);
    FIELD(Arac6Fiyati);
    FIELD(SatinAlButonu6);
    FIELD(Arac7Adi);
    FIELD(Arac7Fiyati);
    FIELD(SatinAlButonu7);
    METHOD(BuyItem);
    METHOD(ResetBuy);
    METHOD(SelectCurrentCar);
}
