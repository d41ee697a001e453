/*
 * Finds what has newly entered a box and turns the entry of a tagged car into damage, and the
 * emptying contact into a catch with its reward. Each physics step compares the colliders found
 * now with those kept in inside_ from the step before, and hands the newcomers to OnZoneEnter. A
 * car that stays in the box is therefore hit once, and must leave and come back to be hit again.
 */
#include "ai/CarCollider.h"

#include <algorithm>

#include "ai/AiHealthManager.h"
#include "ai/CarChasePanel.h"
#include "core/Wallet.h"
#include "driving/CarGravity.h"
#include "driving/PlayerVehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/outline/OutlineHighlight.h"
#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/VehicleController.h"

void CarCollider::OnPhysicsStep() {
    engine::SceneObject* self = Owner();
    // The size is halved to give the reach from the centre: 2.5 x 2 x 5.2 at scale 1 becomes 1.25,
    // 1 and 2.6.
    std::vector<engine::Collider*> now = engine::PhysicsWorld::Get().OverlapBox(
        self->TransformPoint(zoneCenter), zoneSize.Scaled(self->WorldScale()) * 0.5f, self->WorldRotation());
    std::erase_if(now, [](const engine::Collider* c) { return c->Owner()->Tag() != "AiCar"; });
    std::vector<engine::Ref<engine::Collider>> before;
    // The new set is stored before any handler runs, so if a handler deactivates this object, the
    // clearing in OnDeactivated is not overwritten afterwards.
    before.swap(inside_);
    for (engine::Collider* c : now) inside_.emplace_back(c);
    // Entered: inside now and not the step before. Each handler may destroy what it touched.
    for (engine::Collider* c : now) {
        const bool wasInside = std::any_of(before.begin(), before.end(), [c](const auto& r) { return r.Get() == c; });
        if (!wasInside && IsLive()) OnZoneEnter(*c);
    }
}

// With the set forgotten, a car still in the box counts as entering again on the first step after
// reactivation.
void CarCollider::OnDeactivated() { inside_.clear(); }

void CarCollider::OnZoneEnter(engine::Collider& other) {
    platform::VehicleController* driven = PlayerVehicle::Active();
    if (!driven || driven->Owner() != car.Get()) return;
    engine::SceneObject* object = other.Owner();
    if (object->Tag() != "AiCar") return;
    auto* health = object->GetComponent<AiHealthManager>();
    // A bar object without a slider gets past this test, but Health then gives -1, which is not 0,
    // so such a car is never caught.
    if (!health || !health->HealthBar.Get() || health->caught) return;
    health->RemoveHealth();
    if (auto* outline = object->GetComponent<platform::OutlineHighlight>()) outline->SetEnabled(true);
    // Caught by the contact that empties the bar, and only by that one: a car already at zero,
    // still there until the end of the frame, is not paid for again.
    if (health->Health() != 0.0f) return;
    // Set before the reward is paid, so that the guard above turns away further entries by this
    // car.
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
    FIELD(zoneCenter);
    FIELD(zoneSize);
}
