#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace platform {

class VehicleController;

// Dark streaks left on the road where the rear tyres of its car slide: a ring of marks laid
// one after the other, the oldest taken up again for the next. The marks lie in the world,
// not on the car, and go with it.
class SkidMarks : public engine::Behaviour {
public:
    int markCount = 24;
    float minSlip = 2.5f;  // m/s of sideways slide before a tyre marks the road
    float spacing = 0.7f;  // metres between marks of one tyre
    int marksLaid = 0;     // since the car came

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<VehicleController> car_;
    engine::Ref<engine::SceneObject> marks_;
    engine::Vec3 last_[2];
    bool marking_[2] = {false, false};
};

} // namespace platform
