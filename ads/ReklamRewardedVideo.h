#pragma once
#include "engine/core/Behaviour.h"

// The coin-for-video button: 200 coins for a rewarded ad watched to its end.
class ReklamRewardedVideo : public engine::Behaviour {
public:
    int dahiliPara = 0; // the balance after the last reward

    void OdulluReklamGoster();
    void OyuncuyuOdullendir() {}
};
