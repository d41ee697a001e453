#include "ai/CarCollider.h"

#include "ai/AiHealthManager.h"
#include "ai/CarChasePanel.h"
#include "core/Wallet.h"
#include "driving/CarGravity.h"
#include "driving/PlayerVehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/outline/OutlineHighlight.h"
#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/VehicleController.h"

void CarCollider::OnZoneEnter(engine::Collider& other) {
    engine::SceneObject* object = other.Owner();
    if (object->Tag() != "AiCar") return;
    auto* health = object->GetComponent<AiHealthManager>();
    if (!health || !health->HealthBar.Get() || health->caught) return;
    health->RemoveHealth();
    if (auto* outline = object->GetComponent<platform::OutlineHighlight>()) outline->SetEnabled(true);
    // Caught by the contact that empties the bar, and only by that one: a car already at zero,
    // still there until the end of the frame, is not paid for again.
    if (health->Health() != 0.0f) return;
    health->caught = true;
    Wallet::Current().Earn(kCatchReward, "CarCollider");
    if (auto* hud = platform::MobileHud::Instance())
        if (engine::SceneObject* popup = hud->GiftCaughtThiefPopup.Get()) popup->SetActive(true);
    if (engine::SceneObject* root = health->AiCar.Get()) engine::World::Current().Destroy(root);
    CarChasePanel::Show();
    if (platform::VehicleController* player = PlayerVehicle::Active())
        if (auto* gravity = player->Owner()->GetComponent<CarGravity>())
            if (engine::SceneObject* arrow = gravity->ArrowCarObj.Get()) arrow->SetActive(false);
}

REFLECT_TYPE(CarCollider) {
    FIELD(car);
}
