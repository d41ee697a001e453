#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

struct CarEntry;

// The garage's car shop: sells each car once for coins, hides the buy buttons of cars owned,
// and keeps the coin label up to date. Buying a car also makes it the car the levels spawn.
class ShopManager : public engine::Behaviour {
public:
    std::string SatinAlmaSesi; // purchase sound clip
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Text> DahiliParaText; // coin label
    engine::Ref<engine::SceneObject> YetersizParaPaneli;
    // Per car: item code (passed by its buy button), price in coins, buy button.
    std::string Arac1Adi;
    int Arac1Fiyati = 0;
    engine::Ref<engine::SceneObject> SatinAlButonu1;
    std::string Arac2Adi;
    int Arac2Fiyati = 0;
    engine::Ref<engine::SceneObject> SatinAlButonu2;
    std::string Arac22Adi;
    int Arac22Fiyati = 0;
    engine::Ref<engine::SceneObject> SatinAlButonu22;
    std::string Arac3Adi;
    int Arac3Fiyati = 0;
    engine::Ref<engine::SceneObject> SatinAlButonu3;
    std::string Arac4Adi;
    int Arac4Fiyati = 0;
    engine::Ref<engine::SceneObject> SatinAlButonu4;
    std::string Arac5Adi;
    int Arac5Fiyati = 0;
    engine::Ref<engine::SceneObject> SatinAlButonu5;
    std::string Arac6Adi;
    int Arac6Fiyati = 0;
    engine::Ref<engine::SceneObject> SatinAlButonu6;
    std::string Arac7Adi;
    int Arac7Fiyati = 0;
    engine::Ref<engine::SceneObject> SatinAlButonu7;

    // The garage's shop, or null outside the garage.
    static ShopManager* instance();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void BuyItem(const std::string& itemCode);
    void ResetBuy();
    void SelectCurrentCar(int number);

    // One car's shop fields.
    struct Offer {
        int number;
        std::string ShopManager::*code;
        int ShopManager::*price;
        engine::Ref<engine::SceneObject> ShopManager::*button;
    };

private:
    void HideButton(const Offer& offer);
    void PlayPurchaseSound();
};
