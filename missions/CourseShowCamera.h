#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "missions/KameraTespit.h"

// On a course with a show-camera zone. The detection objects that ride with the cars serve every
// course, so while this course is on their KameraTespit switch this course's show camera; the
// camera is off whenever the course comes on or goes, so a replay starts behind the car.
class CourseShowCamera : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> Kamera;           // the course's show camera
    std::vector<engine::Ref<KameraTespit>> Tespitler;  // the detection objects' camera switches

    void OnActivated() override;
    void OnDeactivated() override;
};
