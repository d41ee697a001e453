#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "missions/SensorLevel.h"

// A parking sensor on the front or the back of the car. Its trigger collider notes the last
// obstacle inside it; every frame the obstacle's distance to the car body picks a level, which
// lights its indicator on the driving screen (green, yellow, red) and, while the obstacle is
// still inside, loops that level's beep.
class SensorScript : public engine::Behaviour {
public:
    static constexpr size_t kIndicators = 3;

    engine::Ref<engine::Collider> myCol;       // this sensor's own trigger, found at the first frame
    engine::Ref<engine::Collider> carCollider; // the car body's, handed over by SensorConnector
    std::vector<SensorLevel> levels;           // level i drives indicator i; the nearest level last
    float distance = 2;                        // kept for the scene data; nothing reads it
    float maxdistance = 1;                     // metres that the levels' rates are fractions of
    engine::Vec3 point, collidePoint;          // the car body's position and the obstacle's nearest point
    bool mute = false;                         // indicators only, no beeps
    engine::Ref<engine::Collider> col;         // the last obstacle seen
    bool colliding = false;                    // an obstacle is inside the sensor right now
    bool isFront = false;                      // front sensor, else back
    int counter = 0;                           // the level being looked at
    std::vector<engine::Ref<engine::SceneObject>> ParkingSensors; // the three indicators, found once

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnZoneStay(engine::Collider& other) override;
    void OnZoneExit(engine::Collider& other) override;
    // Switches sensing off (beeps paused, lights out, the obstacle forgotten: it may be gone
    // when sensing comes back, and its zone says so again then) or on again.
    void SetSensing(bool on);

private:
    void FindIndicators();
    size_t UsableLevels() const;

    bool indicatorsSearched_ = false;
    bool reportedNoCollider_ = false;
    bool reportedBadDistance_ = false;
};
