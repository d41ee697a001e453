#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// A full-screen advertisement button that only logs.
class TamEkran : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> reklamObjesi; // read by nothing

    void ReklamGoster();
};
