/*
 * Compares the avatar's position with that of the previous frame and writes the result to the sync
 * of the car that was active at the first frame. Physics steps raise a flag that the next frame
 * reads and clears.
 */
#include "driving/VerifyIfMoving.h"

#include <utility>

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
    const bool stepped = std::exchange(stepped_, false);
    lastUpdatePos = position;
    // If steps run only every second frame, a walking avatar moves in frame 1 but not in frame 2,
    // and returning here keeps frame 1's report.
    if (!moved && !stepped) return;
    platform::VehicleController* car = activeCarObject.Get();
    platform::NetworkCarSync* sync = car ? PlayerVehicle::SyncOf(car->Owner()) : nullptr;
    if (sync && sync->enabled() && sync->isMine) sync->isAvatarWalking = moved;
}

REFLECT_TYPE(VerifyIfMoving) {
    FIELD(activeCarObject);
    FIELD(lastUpdatePos);
    FIELD(dist);
}
