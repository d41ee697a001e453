#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The in-game pause menu: stops the game and its sound, and leaves the pause by resuming,
// restarting or jumping to another scene. Every way out runs the game at full speed and
// volume again.
class PauseMenu : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> PauseMenuPaneli;
    engine::Ref<engine::SceneObject> Loading;

    void DuraklatButon();
    void DevamEtButon();
    void YenidenBasla();
    void YenidenBaslaTestAlani();
    // The highway scenes' restart: the scene being played again, through the loading scene.
    void RestartThisScene();
    void AnaMenuyeDon();
    void GoToMap();

    void OnCreated() override;
    void OnFrame() override;
};
