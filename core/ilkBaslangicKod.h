#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// First-run set-up of a new installation: writes the starting values of the store once.
class ilkBaslangicKod : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> ilkAcilisKodu; // this behaviour's own object

    void OnCreated() override;
    void OnFirstFrame() override;
};
