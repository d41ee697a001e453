#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The graphics tab: three quality settings, each a quality level and how far the camera sees.
// Placed in a game scene it applies the stored choice as the scene starts.
class Grafik : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> DusukKaliteSecili;  // low quality's mark
    engine::Ref<engine::SceneObject> OrtaKaliteSecili;   // medium quality's mark
    engine::Ref<engine::SceneObject> YuksekKaliteSecili; // high quality's mark
    engine::Ref<engine::SceneObject> Kamera;             // optional: the camera whose view distance follows

    void OnCreated() override;
    void Dusuk();
    void Orta();
    void Yuksek();

private:
    // Applies "kalite" value 1 to 3; other values change nothing.
    void Apply(int quality);
};
