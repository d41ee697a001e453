#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The menu's and the garage's advertisement buttons: they only log.
class ReklamGostermeButons : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> Loading;

    void TamEkranReklamGoster();
    void GarajReklam();
    void OdulluVideoGoster();
};
