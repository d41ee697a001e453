#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiVec2.h"

class SmoothRotator;

// The garage camera: circles the car at a fixed distance, looking at it, at the yaw and pitch
// its SmoothRotator eases it to. The pitch stays between the two limits.
class OrbitCamera : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> Target; // looked at
    float Distance = 0;                      // metres from the target
    float Height = 0;
    float _speed = 0;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -20; // degrees
    float yMaxLimit = 80;  // degrees
    float distanceMin = 0.5f;
    float distanceMax = 15;
    engine::UiVec2 x_y; // yaw, then pitch, in degrees
    engine::Ref<SmoothRotator> SR;

    void OnFirstFrame() override;
    void OnFrame() override;

    // Brings an angle into (-360, 360) by one turn, then into [min, max].
    static float ClampAngle(float angle, float min, float max);
};
