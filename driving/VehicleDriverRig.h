#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace platform {
class VehicleController;
}

// A car's driver rig: the seat point and look point a seated avatar takes, the targets its
// hands, elbows, feet and knees reach for, and the seat-follow object made from a template at
// the first frame, which carries the avatar along with the car.
class VehicleDriverRig : public engine::Behaviour {
public:
    engine::Ref<platform::VehicleController> m_CarController;
    std::string FollowTemplate = "SeatFollow"; // the prefab copied as the seat-follow object
    engine::Ref<engine::SceneObject> newFollowObject;
    engine::Ref<engine::SceneObject> drivePosition;
    engine::Ref<engine::SceneObject> lookPosition;
    engine::Ref<engine::SceneObject> LeftHandIKTarget, RightHandIKTarget;
    engine::Ref<engine::SceneObject> LeftElbowIKTarget, RightElbowIKTarget;
    engine::Ref<engine::SceneObject> LeftFootIKTarget, RightFootIKTarget;
    engine::Ref<engine::SceneObject> LeftKneeIKTarget, RightKneeIKTarget;

    void OnFirstFrame() override;
};
