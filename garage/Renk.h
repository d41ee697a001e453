#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The garage's quick body palette: eleven fixed colours, previewed on the body only (nothing
// is stored).
class Renk : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> ArabaKaportasi; // the car body, with a renderer

    // Colours 1 to 11; other numbers do nothing.
    void ChangeColor(int colorNbr);
};
