/*
 * Gets a world ready to play from a content folder and steps it without a window; the preparing
 * comes first, since it reads the build list.
 */
#include "app/game/GameLoop.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/scene/SceneManager.h"

bool PrepareGameWorld(engine::World& world, const std::filesystem::path& content, bool headless, std::string& error) {
    world.Scenes().SetContentDirectory(content);
    world.Resources().SetContentDirectory(content);
    // On failure the wait setting below stays unapplied.
    if (!world.Scenes().LoadBuildList(error)) return false;
    world.Scenes().SetWaitForBackgroundLoads(headless);
    return true;
}

void RunHeadlessFrame(engine::World& world, float seconds) {
    world.RunFrame(seconds);
    engine::AudioMixer::Instance().Advance(seconds);
}
