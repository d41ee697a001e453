#pragma once
#include "engine/core/Behaviour.h"

// The loading-screen showcase buttons: load "BigScene" straight through, or hold it until a key.
class Example : public engine::Behaviour {
public:
    void Loadlevel();
    void Loadlevel2();
};
