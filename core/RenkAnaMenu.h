/*
 * Holds eight references to scene objects and has no methods of its own. Each field is also listed
 * in the type's registration, so a field added or renamed here must change there too.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The menu's eight car bodies, for scene data to point at.
class RenkAnaMenu : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> ArabaKaportasi1;
    engine::Ref<engine::SceneObject> ArabaKaportasi2;
    engine::Ref<engine::SceneObject> ArabaKaportasi22;
    engine::Ref<engine::SceneObject> ArabaKaportasi3;
    engine::Ref<engine::SceneObject> ArabaKaportasi4;
    engine::Ref<engine::SceneObject> ArabaKaportasi5;
    engine::Ref<engine::SceneObject> ArabaKaportasi6;
    engine::Ref<engine::SceneObject> ArabaKaportasi7;
};
