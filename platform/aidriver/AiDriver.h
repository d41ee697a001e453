#pragma once
#include <random>
#include <string>

#include "engine/core/Behaviour.h"
#include "platform/traffic/LaneFollower.h"

namespace engine {
class AudioSource;
}

namespace platform {

class VehicleController;

// Drives a computer-driven car on its own vehicle controller: along the lane graph at
// `cruiseKmh` while its target is far; once the target comes within `awareDistance` it either
// pursues it (`chases`: a police car after a racer) or flees from it along the lanes that lead
// away (a thief from a police player). Three rays ahead steer it round what stands in its way;
// a car that is stuck backs off, and one on its roof or side is put back on the road.
class AiDriver : public engine::Behaviour {
public:
    std::string roadsFile;                   // the scene's road file, in the content folder
    engine::Ref<engine::SceneObject> target; // whom to chase or flee; the player's car when none
    bool chases = false;
    float awareDistance = 90;  // metres
    float cruiseKmh = 55;
    float chaseKmh = 120;
    engine::Ref<engine::AudioSource> skidSound; // looped, louder as the tyres slide
    // Farther than this from its target (and not after it or fleeing) it wanders its lanes on the
    // rails (OnRails), which costs a fraction of driving on its wheels.
    float railDistance = 100;
    int seed = 1;

    // What it is doing: "wander", "flee", "pursue", "reverse" (backing off when stuck) or
    // "recover" (just put back on its wheels).
    std::string mode = "wander";
    int recoveries = 0; // times put back on its wheels

    void OnFirstFrame() override;
    void OnFrame() override;

    // Puts the car upright on the nearest lane, at rest.
    void PutBackOnTheRoad();

private:
    engine::SceneObject* Target() const;
    float AvoidObstacles(VehicleController& car, const engine::SceneObject* target, float& limitKmh) const;
    void SoundTheTyres(const VehicleController& car);

    engine::Ref<VehicleController> car_;
    std::shared_ptr<const LaneGraph> graph_;
    LaneFollower follower_;
    std::mt19937 random_;
    bool fleeing_ = false;
    float stuckSeconds_ = 0, reverseSeconds_ = 0, flippedSeconds_ = 0;
    float lastSteer_ = 0;
    float railSpeed_ = 0, railHeight_ = 0.05f;
    float railSeconds_ = 0; // since it last moved on the rails
    // On or off the rails by the target's distance; true while on them.
    bool KeepToTheRails(VehicleController& car, float distance);
};

} // namespace platform
