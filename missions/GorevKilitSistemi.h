#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// On the mission selection screen: hides the entry of every mission still locked, that is whose
// lock key reads 0 or is missing. Other entries keep the state the screen gives them.
class GorevKilitSistemi : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> Gorev1;
    engine::Ref<engine::SceneObject> Gorev2;
    engine::Ref<engine::SceneObject> Gorev3;
    engine::Ref<engine::SceneObject> Gorev4;
    engine::Ref<engine::SceneObject> Gorev5;
    engine::Ref<engine::SceneObject> Gorev6;
    engine::Ref<engine::SceneObject> Gorev7;
    engine::Ref<engine::SceneObject> Gorev8;
    engine::Ref<engine::SceneObject> Gorev9;
    engine::Ref<engine::SceneObject> Gorev10;
    engine::Ref<engine::SceneObject> Gorev11;
    engine::Ref<engine::SceneObject> Gorev12;
    engine::Ref<engine::SceneObject> Gorev13;
    engine::Ref<engine::SceneObject> Gorev14;
    engine::Ref<engine::SceneObject> Gorev15;
    engine::Ref<engine::SceneObject> Gorev16;
    engine::Ref<engine::SceneObject> Gorev17;
    engine::Ref<engine::SceneObject> Gorev18;
    engine::Ref<engine::SceneObject> Gorev19;
    engine::Ref<engine::SceneObject> Gorev20;
    engine::Ref<engine::SceneObject> Gorev21;
    engine::Ref<engine::SceneObject> Gorev22;
    engine::Ref<engine::SceneObject> Gorev23;
    engine::Ref<engine::SceneObject> Gorev24;
    engine::Ref<engine::SceneObject> Gorev25;
    engine::Ref<engine::SceneObject> Gorev26;
    engine::Ref<engine::SceneObject> Gorev27;
    engine::Ref<engine::SceneObject> Gorev28;
    engine::Ref<engine::SceneObject> Gorev29;
    engine::Ref<engine::SceneObject> Gorev30;

    using ObjectField = engine::Ref<engine::SceneObject> GorevKilitSistemi::*;
    // The entry field of mission 1..30.
    static ObjectField Entry(int mission);

    void OnFirstFrame() override;
};
