#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// In the game scene: turns the mission machinery on or off from the context the menu left.
class OyunModuSecimi : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> GorevGeriSayaci;   // mission countdown
    engine::Ref<engine::SceneObject> GorevTespitObjesi; // mission detection object
    engine::Ref<engine::SceneObject> AnaGorevObjesi;

    void OnCreated() override;
};
