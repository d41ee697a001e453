/*
 * Deactivates its object at the first frame when the stored police role is 0. A press goes from
 * the active car to its customization, from there to the light bar, and toggles the siren found on
 * it.
 */
#include "driving/SirenBtn.h"

#include "core/PrefsKeys.h"
#include "driving/PlayerVehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "garage/CarCustomization.h"
#include "platform/vehicle/PoliceSiren.h"
#include "platform/vehicle/VehicleController.h"

void SirenBtn::OnFirstFrame() {
    if (engine::PrefsStore::Instance().GetInt(Keys::PlayAsCop) == 0) Owner()->SetActive(false);
}

void SirenBtn::ToggleSiren() {
    platform::VehicleController* car = PlayerVehicle::Active();
    // Stored even when null, so after a press the field does not keep an earlier car.
    activeCarObject = car;
    auto* customization = car ? car->Owner()->GetComponent<CarCustomization>() : nullptr;
    engine::SceneObject* lightBar = customization ? customization->PoliceSiren.Get() : nullptr;
    // A gap anywhere in the chain arrives here as null and the press does nothing more.
    if (auto* siren = lightBar ? lightBar->GetComponent<platform::PoliceSiren>() : nullptr) siren->ToggleSiren();
}

REFLECT_TYPE(SirenBtn) {
    FIELD(activeCarObject);
    METHOD(ToggleSiren);
}
