#pragma once
#include "engine/core/Component.h"
#include "platform/avatar/IkGoal.h"

namespace platform::avatar {

// On a limb target (a point on a car's steering wheel or pedal): which limb goal it serves.
class IkTargetMarker : public engine::Component {
public:
    IkGoal goal = IkGoal::LeftHand;

    IkGoal Goal() const { return goal; }
};

} // namespace platform::avatar
