#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "GameOptions.h"
#include "PlayScript.h"
#include "app/Application.h"
#include "core/World.h"
#include "log/Log.h"
#include "prefs/PrefsStore.h"
#include "scene/ResourceLibrary.h"
#include "scene/SceneManager.h"

namespace {

void OnTerminate(int) { engine::Application::Quit(); }

int Fatal(const std::string& message, int code) {
    std::fprintf(stderr, "game: %s\n", message.c_str());
    return code;
}

} // namespace

int main(int argc, char** argv) {
    GameOptions options;
    std::string error;
    if (!GameOptions::Parse(argc, argv, options, error)) return Fatal(error + "\n" + GameOptions::Usage(), 2);
    if (options.help) {
        std::puts(GameOptions::Usage());
        return 0;
    }
    PlayScript script;
    const bool scripted = !options.script.empty();
    if (scripted && !script.Load(options.script, error)) return Fatal(error, 2);

    const auto dataDir = options.dataDir.empty() ? DefaultDataDirectory() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return Fatal("cannot create the data folder " + dataDir.string() + ": " + ec.message(), 2);
    engine::Log::AttachFile(dataDir / "game.log");

    std::signal(SIGINT, OnTerminate);
    std::signal(SIGTERM, OnTerminate);

    engine::World world;
    const auto content = FindContentDirectory(argv[0]);
    world.Scenes().SetContentDirectory(content);
    world.Resources().SetContentDirectory(content);
    if (!world.Scenes().LoadBuildList(error)) return Fatal(error, 2);
    world.Scenes().SetWaitForBackgroundLoads(options.headless);
    world.Prefs().Open(dataDir / "prefs.db");

    const std::string firstScene = options.scene.empty() ? world.Scenes().BuildList().front() : options.scene;
    if (world.Scenes().BuildIndexOf(firstScene) < 0) return Fatal("no scene named '" + firstScene + "'", 2);
    if (!world.Scenes().LoadSceneNow(firstScene)) return Fatal("the scene '" + firstScene + "' could not be loaded", 1);
    engine::Log::Info("Game started in scene " + firstScene + (options.headless ? " (headless)" : ""));

    // Headless frames advance the clocks by 1/60 s and run as fast as the machine allows;
    // otherwise frames follow the real clock at up to 60 per second.
    constexpr double kFrameSeconds = 1.0 / 60.0;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long frames = 0;
    int exitCode = 0;
    while (!engine::Application::QuitRequested()) {
        if (scripted) {
            PlayScript::Status status = script.Step(world);
            if (status == PlayScript::Status::Failed) {
                std::fprintf(stderr, "Script failed at %s\n", script.Failure().c_str());
                exitCode = 1;
                break;
            }
            if (status == PlayScript::Status::Passed) {
                std::fprintf(stderr, "Script passed: %s\n", options.script.c_str());
                break;
            }
        }
        if (options.frames && frames >= *options.frames) {
            if (scripted) {
                std::fprintf(stderr, "Script did not finish within %lld frames\n", *options.frames);
                exitCode = 1;
            }
            break;
        }
        float dt = float(kFrameSeconds);
        if (!options.headless) {
            auto next = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
            std::this_thread::sleep_until(next);
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        world.RunFrame(dt);
        ++frames;
    }
    world.Prefs().Save();
    engine::Log::Info("Game ended after " + std::to_string(frames) + " frames");
    return exitCode;
}
