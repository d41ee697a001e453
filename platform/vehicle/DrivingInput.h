#pragma once
#include <string>
#include <unordered_set>

#include "core/World.h"

namespace platform {

// What the on-screen driving controls say this frame: which control buttons a finger or the
// mouse holds, and the analogue steering of the wheel or the tilt. Keys and scripts reach the
// car through the engine's input instead; the car listens to both.
class DrivingInput : public engine::WorldService {
public:
    static DrivingInput& Instance() { return engine::World::Current().Service<DrivingInput>(); }

    void SetTouched(const std::string& control, bool touched) {
        if (touched) touched_.insert(control);
        else touched_.erase(control);
    }
    bool IsTouched(const std::string& control) const { return touched_.count(control) > 0; }
    void ReleaseAll() {
        touched_.clear();
        steer = 0;
    }

    float steer = 0; // -1 full left .. 1 full right; 0 when nothing analogue steers

private:
    std::unordered_set<std::string> touched_;
};

} // namespace platform
