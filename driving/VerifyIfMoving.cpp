#include "driving/VerifyIfMoving.h"

#include "driving/PlayerVehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/VehicleController.h"

void VerifyIfMoving::OnFirstFrame() { activeCarObject = PlayerVehicle::Active(); }

void VerifyIfMoving::OnFrame() {
    const engine::Vec3 position = Owner()->WorldPosition();
    dist = position - lastUpdatePos;
    const bool moved = position != lastUpdatePos;
    platform::VehicleController* car = activeCarObject.Get();
    platform::NetworkCarSync* sync = car ? PlayerVehicle::SyncOf(car->Owner()) : nullptr;
    if (sync && sync->enabled() && sync->isMine) sync->isAvatarWalking = moved;
    lastUpdatePos = position;
}

REFLECT_TYPE(VerifyIfMoving) {
    FIELD(activeCarObject);
    FIELD(lastUpdatePos);
    FIELD(dist);
}
