#include "GameLoop.h"

#include "audio/AudioMixer.h"
#include "core/World.h"
#include "scene/ResourceLibrary.h"
#include "scene/SceneManager.h"

bool PrepareGameWorld(engine::World& world, const std::filesystem::path& content, bool headless, std::string& error) {
    world.Scenes().SetContentDirectory(content);
    world.Resources().SetContentDirectory(content);
    if (!world.Scenes().LoadBuildList(error)) return false;
    world.Scenes().SetWaitForBackgroundLoads(headless);
    return true;
}

void RunHeadlessFrame(engine::World& world, float seconds) {
    world.RunFrame(seconds);
    engine::AudioMixer::Instance().Advance(seconds);
}
