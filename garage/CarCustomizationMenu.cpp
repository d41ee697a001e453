/*
 * Keeps the current world's garage menu reachable through a shared slot, filled on creation and
 * given up on destruction, so that code holding no menu pointer can raise its coin warning.
 */
#include "garage/CarCustomizationMenu.h"

#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

CarCustomizationMenu* CarCustomizationMenu::instance() {
    return engine::CurrentWorldInstance<CarCustomizationMenu>();
}

void CarCustomizationMenu::OnCreated() { engine::WorldInstance<CarCustomizationMenu>() = this; }

void CarCustomizationMenu::OnDestroyed() {
    engine::ForgetWorldInstance(this);
}

void CarCustomizationMenu::ShowNotEnoughCoins() {
    CarCustomizationMenu* menu = instance();
    // The menu is tested before its popup is read; either gap ends the call with its own message.
    if (!menu || !menu->NotEnoughCoinsPopup) {
        engine::Log::Error(menu ? "CarCustomizationMenu has no NotEnoughCoinsPopup to show"
                                : "no CarCustomizationMenu in the scene to show the not-enough-coins panel");
        return;
    }
    menu->NotEnoughCoinsPopup->SetActive(true);
}

REFLECT_TYPE(CarCustomizationMenu) { FIELD(NotEnoughCoinsPopup); }
