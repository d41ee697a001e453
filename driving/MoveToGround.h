#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

// Drops its object onto whatever is below it (along Direction), for scene bindings.
class MoveToGround : public engine::Behaviour {
public:
    engine::Vec3 Direction{0, -1, 0}; // the ray's direction in the object's space
    engine::Vec3 Ofset;               // added to the ground point, world space

    // Lifts the object by a metre (so ground it stands in is found), casts the ray, and puts
    // the object where the ray met the ground, plus Ofset. With nothing below, the object
    // stays where it was.
    void SetPositionToGround();
    // The same, only while the object itself is active.
    void SetPositionToGroundIfActive();
};
