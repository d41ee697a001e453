#include "CarCustomizationMenu.h"

#include "core/World.h"
#include "log/Log.h"
#include "reflect/TypeRegistry.h"

namespace {
struct MenuSlot : engine::WorldService {
    engine::Ref<CarCustomizationMenu> menu;
};
MenuSlot& Slot() { return engine::World::Current().Service<MenuSlot>(); }
} // namespace

CarCustomizationMenu* CarCustomizationMenu::instance() {
    if (!engine::World::Exists()) return nullptr;
    return Slot().menu.Get();
}

void CarCustomizationMenu::OnCreated() { Slot().menu = this; }

void CarCustomizationMenu::OnDestroyed() {
    if (engine::World::Exists() && Slot().menu.Get() == this) Slot().menu.Reset();
}

void CarCustomizationMenu::ShowNotEnoughCoins() {
    CarCustomizationMenu* menu = instance();
    if (!menu || !menu->NotEnoughCoinsPopup) {
        engine::Log::Error(menu ? "CarCustomizationMenu has no NotEnoughCoinsPopup to show"
                                : "no CarCustomizationMenu in the scene to show the not-enough-coins panel");
        return;
    }
    menu->NotEnoughCoinsPopup->SetActive(true);
}

REFLECT_TYPE(CarCustomizationMenu) { FIELD(NotEnoughCoinsPopup); }
