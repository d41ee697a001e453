#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The performance tab: six scenery switches and the frame counter, each with an on and an off
// icon, and the 30 fps cap. Choices take effect when the next scene with this behaviour starts.
class Performans : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> TrafikSistemi;
    engine::Ref<engine::SceneObject> TrafikSistemiAcikIkon;
    engine::Ref<engine::SceneObject> TrafikSistemiKapaliIkon;
    engine::Ref<engine::SceneObject> Agaclar;
    engine::Ref<engine::SceneObject> AgaclarAcikIkon;
    engine::Ref<engine::SceneObject> AgaclarKapaliIkon;
    engine::Ref<engine::SceneObject> Masalar;
    engine::Ref<engine::SceneObject> MasalarAcikIkon;
    engine::Ref<engine::SceneObject> MasalarKapaliIkon;
    engine::Ref<engine::SceneObject> TrafikTabelalari;
    engine::Ref<engine::SceneObject> TrafikTabelalariAcikIkon;
    engine::Ref<engine::SceneObject> TrafikTabelalariKapaliIkon;
    engine::Ref<engine::SceneObject> Koniler;
    engine::Ref<engine::SceneObject> KonilerAcikIkon;
    engine::Ref<engine::SceneObject> KonilerKapaliIkon;
    engine::Ref<engine::SceneObject> SokakLambalari;
    engine::Ref<engine::SceneObject> SokakLambalariAcikIkon;
    engine::Ref<engine::SceneObject> SokakLambalariKapaliIkon;
    engine::Ref<engine::SceneObject> FPSsayaci; // the frame counter
    engine::Ref<engine::SceneObject> FPSsayaciAcikIkon;
    engine::Ref<engine::SceneObject> FPSsayaciKapaliIkon;

    void OnFirstFrame() override;

    void TrafikSistemiKapat();
    void TrafikSistemiAc();
    void AgaclarKapat();
    void AgaclarAc();
    void MasalariKapat();
    void MasalariAc();
    void TrafikTabelaKapat();
    void TrafikTabelaAc();
    void KonileriKapat();
    void MKonileriAc();
    void SokaklambalariKapat();
    void SokaklambalariAc();
    void FPSsayaciKapat();
    void FPSsayaciAc();

    // One switch: its key, scene group and icons.
    struct Switch {
        const char* key;
        engine::Ref<engine::SceneObject> Performans::*group;
        engine::Ref<engine::SceneObject> Performans::*onIcon;
        engine::Ref<engine::SceneObject> Performans::*offIcon;
        // Whether switching on shows the group; the traffic and its signs keep the scene's state.
        bool showGroupWhenOn;
    };

private:
    void Store(const Switch& s, bool on);
    void ShowIcons(const Switch& s, bool on);
};
