#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The garage's turntable: shows one of the eight car models at a time and pages through them.
// What it shows is only display: the car the levels spawn changes by buying or selecting.
class ArabaGaleri : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> YetersizParaPaneli;
    int selection = 0; // list position shown
    std::vector<engine::Ref<engine::SceneObject>> models; // the eight cars, in catalogue order
    engine::Ref<engine::SceneObject> CurrentCar;

    // The garage's turntable, or null outside the garage.
    static ArabaGaleri* instance();

    void OnCreated() override;
    void OnDestroyed() override;

    void SelectFirstCar();
    void SonrakiAraba();
    void OncekiAraba();
    void YetersizParaPaneliKapat();
};
