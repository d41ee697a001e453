#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Switches the garage between its five views; exactly one is shown at a time.
class ModifiyeKamerasi : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> AnaKamera;   // the main view
    engine::Ref<engine::SceneObject> Renk;        // paint
    engine::Ref<engine::SceneObject> Plaka;       // licence plate
    engine::Ref<engine::SceneObject> Spoiler;     // spoilers
    engine::Ref<engine::SceneObject> ArabaSecimi; // car selection

    void AnaKamera111() { ShowOnly(&ModifiyeKamerasi::AnaKamera); }
    void Renk111() { ShowOnly(&ModifiyeKamerasi::Renk); }
    void Plaka111() { ShowOnly(&ModifiyeKamerasi::Plaka); }
    void Spoiler111() { ShowOnly(&ModifiyeKamerasi::Spoiler); }
    void ArabaSecimi111() { ShowOnly(&ModifiyeKamerasi::ArabaSecimi); }

private:
    void ShowOnly(engine::Ref<engine::SceneObject> ModifiyeKamerasi::*view);
};
