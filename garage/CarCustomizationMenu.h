#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The garage's customization screen: holds the panel shown when a purchase lacks coins.
class CarCustomizationMenu : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> NotEnoughCoinsPopup;

    // The garage's menu, or null outside the garage.
    static CarCustomizationMenu* instance();

    void OnCreated() override;
    void OnDestroyed() override;

    // Shows NotEnoughCoinsPopup of the garage's menu; logs an error when there is none.
    static void ShowNotEnoughCoins();
};
