#pragma once
#include <initializer_list>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The main menu: switches its panels, starts free play or the test area once a car has been
// both bought and selected, and turns the sky slowly behind it.
class AnaMenu : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> YetersizParaPanel; // not enough coins
    engine::Ref<engine::SceneObject> ArabaSecmedin;     // no car bought or selected
    engine::Ref<engine::SceneObject> AnaMenu1;          // the menu's first page
    engine::Ref<engine::SceneObject> GarajAC;
    engine::Ref<engine::SceneObject> GorevlerMenu; // missions list
    engine::Ref<engine::SceneObject> AyarlarMenu;  // settings
    engine::Ref<engine::SceneObject> Hakkinda;     // about
    engine::Ref<engine::SceneObject> Market;       // shop
    engine::Ref<engine::SceneObject> Loading;
    // Settings tabs.
    engine::Ref<engine::SceneObject> GrafikAyari;
    engine::Ref<engine::SceneObject> PerformansAyari;
    engine::Ref<engine::SceneObject> KontrolAyari;
    engine::Ref<engine::SceneObject> DilAyari;
    engine::Ref<engine::SceneObject> GarajAcMenu; // garage
    engine::Ref<engine::SceneObject> ModifiyePaneli;
    engine::Ref<engine::SceneObject> ArabaSecimMenusu; // car selection
    // Customization tabs.
    engine::Ref<engine::SceneObject> RenkModifiyesi;
    engine::Ref<engine::SceneObject> PlakaModifiyesi;
    engine::Ref<engine::SceneObject> SpoilerModifiyesi;
    // The per-car panels.
    engine::Ref<engine::SceneObject> ArabaUIAc1;
    engine::Ref<engine::SceneObject> ArabaUIAc2;
    engine::Ref<engine::SceneObject> ArabaUIAc22;
    engine::Ref<engine::SceneObject> ArabaUIAc3;
    engine::Ref<engine::SceneObject> ArabaUIAc4;
    engine::Ref<engine::SceneObject> ArabaUIAc5;
    engine::Ref<engine::SceneObject> ArabaUIAc6;
    engine::Ref<engine::SceneObject> ArabaUIAc7;
    engine::Ref<engine::SceneObject> UnlockAllPopup;
    // Customization sub-panels.
    engine::Ref<engine::SceneObject> MiniSubCateg;
    engine::Ref<engine::SceneObject> BodyPaintMini;
    engine::Ref<engine::SceneObject> WheelsPaintMini;
    engine::Ref<engine::SceneObject> WindowsPaintMini;
    engine::Ref<engine::SceneObject> StickersPaintMini;
    engine::Ref<engine::SceneObject> EngineMini;
    engine::Ref<engine::SceneObject> SuspensionMini;
    engine::Ref<engine::SceneObject> SpoilersMini;

    void OnFirstFrame() override;
    void OnFrame() override;
    void ShowDelayedOpenAds();

    // Play buttons.
    void Basla();
    void TestAlanii();
    void ArabaSecmedinPanelButon();
    void GoreveMenusuAc();

    // Panel switches.
    void MarketiAc();
    void ArabaSecimPaneli();
    void ModifiyeAC();
    void GarajiAC();
    void AyarlarAc();
    void Geri();
    void BackToCarSelect();

    // Settings tabs.
    void Grafik();
    void Performans();
    void Kontrol();
    void Dil();
    // Customization tabs.
    void ModifiyeRenk();
    void ModifiyePlaka();
    void ModifiyeSpoiler();

    void HakkindaAc();
    void HakkindaKapat();
    void Cikis();

private:
    enum class Switch { MarketiAc, ArabaSecimPaneli, ModifiyeAC, GarajiAC, AyarlarAc, Geri, BackToCarSelect };
    void ApplySwitch(Switch which);
    void Play(const char* sceneName);
    bool CarBoughtAndSelected() const;
    // Shows the no-car panel and logs whichever of the two conditions is missing.
    void ReportMissingCar();
    void HidePerCarPanels();
    void HideCustomizationSubPanels();
    using Panel = engine::Ref<engine::SceneObject> AnaMenu::*;
    void ShowTab(Panel shown, std::initializer_list<Panel> group);
    // Unset panels are a fault of the scene data: logged, never fatal.
    void SetPanel(Panel panel, bool active);

    bool warnedNoSky_ = false;
};
