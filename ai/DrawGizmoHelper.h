#pragma once
#include "engine/core/Behaviour.h"

// A marker the editor drew as a small yellow sphere; nothing at run time.
class DrawGizmoHelper : public engine::Behaviour {
public:
    bool isShowing = true;
    float size = 0.2f;
};
