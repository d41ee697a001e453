#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// On the sea: holds the panel shown when the car falls into the water. Entering the water
// does nothing yet.
class WaterDetect : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> DenizeDustunPanel;
};
