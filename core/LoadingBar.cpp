/*
 * Runs a scene load as a timed sequence that copies the load's progress to an optional slider
 * until it is done.
 */
#include "core/LoadingBar.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

void LoadingBar::Load(int buildIndex) { StartSequence(LoadAsynchronously(buildIndex)); }

engine::TimedSequence LoadingBar::LoadAsynchronously(int buildIndex) {
    // Held by the sequence itself, so the handle stays valid across the waits.
    std::shared_ptr<engine::AsyncSceneLoad> load = engine::World::Current().Scenes().LoadSceneAsync(buildIndex);
    while (!load->IsDone()) {
        if (progressBar) progressBar->SetValue(load->Progress());
        // Gives the frame back between checks; without it the loop would spin and freeze the game.
        co_await engine::WaitFrames(1);
    }
}

REFLECT_TYPE(LoadingBar) {
    FIELD(progressBar);
    METHOD(Load);
}
