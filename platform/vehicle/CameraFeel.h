#pragma once
#include "engine/math/Vec3.h"

namespace platform {

// What the driving camera does to say speed, kept apart from the camera so it can be tried
// without a car.

// The view's vertical field of view at a speed: `atRest` standing still, widening to `atTop`
// at `topSpeed` (km/h) and no further. Eased in and out, so walking pace barely moves it and
// the last stretch to top speed settles instead of stopping dead. Reverse widens it the same.
float SpeedFieldOfView(float speedKmh, float topSpeedKmh, float atRest, float atTop);

// A knock that shakes the camera and dies away: a landing after a jump kicks it, and each
// frame it fades by half every `halfLife` seconds. A stronger kick over a fading one wins;
// a weaker one does not cut it short.
class CameraShake {
public:
    float halfLife = 0.12f; // seconds for the shake to halve
    float metres = 0.18f;   // how far a full-strength shake moves the camera

    void Kick(float strength);
    void Update(float dt);
    float Strength() const { return strength_; }
    // Where the shake puts the camera this moment, round its steady place: mostly up and
    // down, a little sideways, never more than `metres` times the strength.
    engine::Vec3 Offset() const;

private:
    float strength_ = 0; // 0..1
    float clock_ = 0;    // seconds since the last kick, for the wobble's phase
};

} // namespace platform
