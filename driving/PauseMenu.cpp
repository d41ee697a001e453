/*
 * Pausing and resuming share one helper that sets the world's time scale and the listener's volume
 * together. The pause button shows the panel and brings both down, resuming hides it and restores
 * them, and the buttons that change scene request the load first and then restore them. Apart from
 * the buttons, the sky is turned every frame.
 */
#include "driving/PauseMenu.h"

#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"

namespace {
// Not quite 0: the paused scene keeps ticking, so the sky and the UI stay responsive.
constexpr float kPausedTimeScale = 0.000001f;
// At full speed a whole turn of the sky takes 360 / 0.5 = 720 seconds of game time.
constexpr float kSkyDegreesPerSecond = 0.5f;

// Neither value belongs to the menu, so hiding the panel alone would leave the game almost frozen
// and silent.
void Run(float timeScale, float volume) {
    engine::World::Current().time().timeScale = timeScale;
    engine::AudioListener::SetVolume(volume);
}
} // namespace

void PauseMenu::OnCreated() {
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    // Written only when the key is absent, so a value already stored survives the next creation of
    // the menu.
    if (!prefs.HasKey(Keys::PauseFirst)) prefs.SetInt(Keys::PauseFirst, 1);
}

void PauseMenu::OnFrame() {
    engine::RenderSettings::TurnSkyWithGameTime(engine::World::Current(), kSkyDegreesPerSecond);
}

void PauseMenu::DuraklatButon() {
    if (PauseMenuPaneli) PauseMenuPaneli->SetActive(true);
    Run(kPausedTimeScale, 0);
}

void PauseMenu::DevamEtButon() {
    if (PauseMenuPaneli) PauseMenuPaneli->SetActive(false);
    Run(1, 1);
}

void PauseMenu::YenidenBasla() {
    SceneRouting::LoadThroughLoader(SceneNames::GameScene);
    Run(1, 1);
}

void PauseMenu::YenidenBaslaTestAlani() {
    SceneRouting::LoadImmediately(SceneNames::TestAlani);
    Run(1, 1);
    // This restart does not go through the loader, so the menu shows its own loading object if it
    // has one.
    if (Loading) Loading->SetActive(true);
}

void PauseMenu::RestartThisScene() {
    SceneRouting::LoadThroughLoader(engine::World::Current().Scenes().ActiveSceneName());
    Run(1, 1);
}

void PauseMenu::AnaMenuyeDon() {
    SceneRouting::LoadThroughLoader(SceneNames::Menu);
    Run(1, 1);
}

void PauseMenu::GoToMap() {
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    // The mode is stored and saved before the load is requested, so the setting is in place when
    // the game scene starts.
    prefs.SetInt(Keys::GameplayType, GameContext::FreeRide);
    prefs.Save();
    SceneRouting::LoadThroughLoader(SceneNames::GameScene);
    Run(1, 1);
}

REFLECT_TYPE(PauseMenu) {
    FIELD(PauseMenuPaneli);
    FIELD(Loading);
    METHOD(DuraklatButon);
    METHOD(DevamEtButon);
    METHOD(YenidenBasla);
    METHOD(YenidenBaslaTestAlani);
    METHOD(RestartThisScene);
    METHOD(AnaMenuyeDon);
    METHOD(GoToMap);
}
