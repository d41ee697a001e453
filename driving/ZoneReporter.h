#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// A marked zone of the test area that says in the log which car drove in and out.
class ZoneReporter : public engine::Behaviour {
public:
    std::string zoneName;
    int entries = 0;

    void OnZoneEnter(engine::Collider& other) override;
    void OnZoneExit(engine::Collider& other) override;
};
