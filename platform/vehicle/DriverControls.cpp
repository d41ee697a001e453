/*
 * Turns the keys held this frame into a set of driver controls and merges two such sets into one;
 * results depend on the arguments alone, with nothing kept between calls.
 */
#include "platform/vehicle/DriverControls.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/input/Input.h"

namespace platform {

namespace {
bool AnyKey(const engine::Input& in, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* key) { return in.GetKey(key); });
}

// Compares size without sign: -0.4 against 1 gives 1, 0.5 against -0.5 gives 0, and 0.5 twice
// stays 0.5.
float HarderTurn(float a, float b) {
    if (std::abs(a) > std::abs(b)) return a;
    if (std::abs(b) > std::abs(a)) return b;
    return a == b ? a : 0.0f;
}
} // namespace

DriverControls DriverControls::FromKeys(const engine::Input& in) {
    DriverControls keys;
    keys.throttle = AnyKey(in, {"up", "w"}) ? 1.0f : 0.0f;
    keys.brake = AnyKey(in, {"down", "s"}) ? 1.0f : 0.0f;
    // Each side counts as 0 or 1, so left and right held together give 1 - 1 = 0.
    keys.steer = float(AnyKey(in, {"right", "d"})) - float(AnyKey(in, {"left", "a"}));
    keys.handbrake = AnyKey(in, {"space"}) ? 1.0f : 0.0f;
    keys.boost = AnyKey(in, {"left shift", "right shift"});
    return keys;
}

DriverControls DriverControls::Combine(const DriverControls& a, const DriverControls& b) {
    DriverControls both;
    both.throttle = std::max(a.throttle, b.throttle);
    both.brake = std::max(a.brake, b.brake);
    both.steer = HarderTurn(a.steer, b.steer);
    both.handbrake = std::max(a.handbrake, b.handbrake);
    both.boost = a.boost || b.boost;
    return both;
}

} // namespace platform
