#pragma once

namespace engine {
class Input;
}

namespace platform {

// What the driver asks of the car for one frame, whichever way they asked: keys, the on-screen
// controls or the tilt of the device.
struct DriverControls {
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1
    float steer = 0;     // -1 full left .. 1 full right
    float handbrake = 0; // 0..1
    bool boost = false;

    // Arrows or WASD, space for the handbrake, either shift for the boost.
    static DriverControls FromKeys(const engine::Input& input);

    // Two ways of driving at once (a key and a thumb on the screen): each pedal and the handbrake
    // take the firmer press, the boost either, and the steering the harder turn, so a key never
    // softens what the screen asks; equal turns to opposite sides cancel out, as both arrow keys
    // held together do.
    static DriverControls Combine(const DriverControls& a, const DriverControls& b);

    bool operator==(const DriverControls&) const = default;
};

} // namespace platform
