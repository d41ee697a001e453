/*
 * A press finds the active car and, if its sync is running and belongs to this player, raises the
 * horn flag, starts the sound unless it is playing and schedules HornOff by name. In single play
 * it simply plays the sound. The car is remembered at the press, so HornOff can reach it even when
 * another car has become active since.
 */
#include "driving/PushToHornBtn.h"

#include "driving/PlayerVehicle.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/VehicleController.h"

namespace {
engine::AudioSource* HornSound(engine::SceneObject& car) {
    engine::SceneObject* horn = car.FindChild("HornSound");
    auto* sound = horn ? horn->GetComponent<engine::AudioSource>() : nullptr;
    // The callers skip the sound on null, but an online press still raises the flag.
    if (!sound) engine::Log::Error("PushToHornBtn: the car '" + car.Name() + "' has no HornSound child with a sound");
    return sound;
}
} // namespace

void PushToHornBtn::HornOn() {
    platform::VehicleController* car = PlayerVehicle::Active();
    if (!car) return; // no car to sound yet
    hornCar = car->Owner();
    engine::SceneObject& carObject = *car->Owner();
    platform::NetworkCarSync* sync = PlayerVehicle::SyncOf(&carObject);
    if (sync && sync->enabled() && sync->isMine) {
        sync->carHorn = true;
        if (engine::AudioSource* sound = HornSound(carObject); sound && !sound->isPlaying()) sound->Play();
        // Every press schedules its own; the first to run lowers the flag.
        CallLater("HornOff", kHornFlagSeconds);
    }
    // This is a separate test, not an else: online, a press on a car without a running sync of
    // this player's own sounds nothing.
    if (!PlayerVehicle::PlayingOnline()) {
        if (engine::AudioSource* sound = HornSound(carObject)) sound->Play();
    }
}

void PushToHornBtn::HornOff() {
    // Before the first press hornCar is null, which SyncOf turns into no sync, so the call does
    // nothing.
    if (platform::NetworkCarSync* sync = PlayerVehicle::SyncOf(hornCar.Get())) sync->carHorn = false;
}

REFLECT_TYPE(PushToHornBtn) {
    FIELD(hornCar);
    METHOD(HornOn);
    METHOD(HornOff);
}
