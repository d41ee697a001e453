#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The old advertisement requests bound to buttons: they do nothing (the ad service manager
// loads every kind itself).
class ReklamScript : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> Loading;

    void BannerReklamYukle() {}
    void InterstitialReklamYukle() {}
    void RewardedReklamYukle() {}
    void ReklamIstegiOlustur() {}
};
