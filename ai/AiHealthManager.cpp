/*
 * Keeps a car's health in the value of a slider, so the bar is both the display and the only store
 * of the number. Without a bar or slider the changes do nothing.
 */
#include "ai/AiHealthManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"

namespace {
engine::Slider* SliderOf(const engine::Ref<engine::SceneObject>& bar) {
    engine::SceneObject* o = bar.Get();
    return o ? o->GetComponent<engine::Slider>() : nullptr;
}
} // namespace

void AiHealthManager::OnFirstFrame() { ShowHealthBar(true); }

void AiHealthManager::ShowHealthBar(bool showHealth) {
    engine::SceneObject* bar = HealthBar.Get();
    if (!bar) return;
    bar->SetActive(showHealth);
    if (engine::Slider* slider = SliderOf(HealthBar)) slider->SetValue(1);
}

void AiHealthManager::RemoveHealth() {
    // From a full bar the values run 1, 0.66, 0.32 and then exactly 0, because 0.32 - 0.34 is cut
    // off at 0. The catch test in CarCollider compares with exactly 0.
    if (engine::Slider* slider = SliderOf(HealthBar)) slider->SetValue(std::max(0.0f, slider->value() - kContactDamage));
}

float AiHealthManager::Health() const {
    const engine::Slider* slider = SliderOf(HealthBar);
    return slider ? slider->value() : -1.0f;
}

REFLECT_TYPE(AiHealthManager) {
    FIELD(AiCar);
    FIELD(HealthBar);
    FIELD(AiCarRigidBody);
    FIELD(caught);
    METHOD(ShowHealthBar);
    METHOD(RemoveHealth);
}
