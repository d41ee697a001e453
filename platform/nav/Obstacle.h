#pragma once
#include "engine/core/Component.h"

namespace platform {

// Marks something standing on a road. The route finder closes the road under an active one
// (within a lane's width or so), so routes go round road works and crashes.
class Obstacle : public engine::Component {
public:
    float radius = 6; // metres from the road's line that count as on it
};

} // namespace platform
