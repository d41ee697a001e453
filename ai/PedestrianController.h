#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

// A pedestrian walking a loop of points (the children of `m_blok`, in order) for ever, turning
// smoothly towards the next one. Disabling it stops the walk (a car hit him).
class PedestrianController : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> m_blok;
    std::vector<engine::Ref<engine::SceneObject>> Intersections;
    int currentNode = 0;
    float speed = 5;        // metres per second; also how fast he turns
    float lookingSpeed = 5; // not read

    void OnFirstFrame() override;
    void OnLateFrame() override;
};
