#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

// Opens and closes the full-screen map from the HUD. The game stands still and silent while it
// is open: not quite stopped, so the map and its buttons still answer.
class BuyukHaritaAcKapat : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> BuyukHarita;

    void BuyukHaritayiAc();
    void BuyukHaritayiKapat();
};
