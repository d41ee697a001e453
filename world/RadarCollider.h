#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The radar's trigger volume on duty: it measures the computer-driven cars that drive through,
// outlines each one while it is inside and raises the fine popup for a speeder.
class RadarCollider : public engine::Behaviour {
public:
    static constexpr double kSpeedLimitKmh = 50.0;

    void OnZoneEnter(engine::Collider& other) override;
    void OnZoneStay(engine::Collider& other) override;
    void OnZoneExit(engine::Collider& other) override;

    // What the speed label reads for a measured speed: whole km/h, cut toward zero.
    static std::string SpeedLabel(double kmh);
};
