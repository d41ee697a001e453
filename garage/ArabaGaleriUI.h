#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// A second, lighter car gallery for panels that page through the models without tracking the
// shown car for the shop.
class ArabaGaleriUI : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> YetersizParaPaneli;
    int selection = 0; // list position shown
    std::vector<engine::Ref<engine::SceneObject>> models; // the eight cars, in catalogue order

    void OnFirstFrame() override;
    void SonrakiAraba();
    void OncekiAraba();
    void YetersizParaPaneliKapat();

private:
    void Page(int step);
};
