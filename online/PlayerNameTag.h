#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Another player's name floating over their car, kept upright and turned to the camera so it
// reads the same from every side.
class PlayerNameTag : public engine::Behaviour {
public:
    std::string playerName;
    float height = 2.8f; // metres above the car's origin
    // From this far away the name shows at full size; nearer, it shrinks with the distance (down
    // to `nearestScale`), so a car right beside this player's does not hide the road behind a
    // name several metres wide.
    float fullSizeDistance = 25; // metres
    float nearestScale = 0.2f;
    // How fast the labelled car goes over the ground as this screen shows it, km/h, measured
    // over half a second; a car dropping in or put back somewhere does not count as moving.
    float carSpeedKmh = 0;

    // Puts a tag named "NameTag" showing `name` over `car` (or renames the one it has).
    static PlayerNameTag* Attach(engine::SceneObject& car, const std::string& name);

    void OnLateFrame() override;

private:
    void MeasureCarSpeed(const engine::SceneObject& car);

    engine::Vec3 lastCarPosition_, windowStart_;
    double windowStartTime_ = 0;
    bool measuring_ = false;
};
