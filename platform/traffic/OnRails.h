#pragma once
#include "platform/traffic/LaneFollower.h"

namespace platform {

class VehicleController;

// Far from the player a car the game drives needs no tyres and springs: it is moved along its
// lanes as a kinematic body, its controller and wheels at rest, at the speed its driver would
// hold. Near the player it drives on its vehicle controller again. A kinematic car that another
// car hits still feels it (the traffic takes a knocked car off the rails).
namespace OnRails {

bool IsOn(const VehicleController& car);
void PutOn(VehicleController& car);
// Back on its wheels, rolling at `metresPerSecond` along its heading.
void TakeOff(VehicleController& car, float metresPerSecond);
// The same, unless the car stands inside another (cars on the rails pass through each other):
// a body woken inside another is thrown out of it, so it waits on the rails until it is clear.
bool TakeOffWhenClear(VehicleController& car, float metresPerSecond);
// One frame on the rails: the speed `metresPerSecond` goes towards `wanted` as a driver's
// would, and the car moves that far along its plan, `height` metres over the lane.
void Roll(VehicleController& car, LaneFollower& way, float& metresPerSecond, float wanted, float dt, float height);

} // namespace OnRails

} // namespace platform
