#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The first screen: asks for the language on the first launch (English after four seconds if
// the player picks none), writes the first settings and moves on; later launches just move on.
class ilkEkranDil : public engine::Behaviour {
public:
    std::string YuklenecekScene;                  // the scene that follows
    engine::Ref<engine::SceneObject> Loading;     // shown while the next scene loads
    engine::Ref<engine::SceneObject> NativeScript; // the native advertisement panel
    // A reminder notification's texts; nothing sends it yet.
    std::string titleNotif = "Driver, we want you back!!";
    std::string contentNotif = "Your Police Car needs some tuning & it's sad without you!!";

    void OnFirstFrame() override;
    void SecondStart();
    void ShowNative();
    void TurkceButon() { ChooseLanguage(1); }
    void IngilizceButon() { ChooseLanguage(2); }
    void AlmancaButon() { ChooseLanguage(3); }
    void ItalyancaButon() { ChooseLanguage(4); }
    void FransizcaButon() { ChooseLanguage(5); }
    void PortekizButon() { ChooseLanguage(6); }

private:
    void ChooseLanguage(int language);
    void ShowLoading();
};
