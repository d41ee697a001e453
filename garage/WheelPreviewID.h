#pragma once
#include "engine/core/Behaviour.h"

// Tags a wheel preview entry with the wheel it stands for.
class WheelPreviewID : public engine::Behaviour {
public:
    int wheel_id = 0;

    void SetWheelID(int id) { wheel_id = id; }
    int GetWheelID() { return wheel_id; }
};
