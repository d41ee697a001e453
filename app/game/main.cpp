#include <chrono>
#include <csignal>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include "app/game/FrontEnd.h"
#include "app/game/GameLoop.h"
#include "app/game/GameOptions.h"
#include "app/game/PlayScript.h"
#include "engine/app/Application.h"
#include "engine/app/StartupTimeline.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "online/ServerChoice.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/net/NetworkRoom.h"

namespace {

void OnTerminate(int) { engine::Application::Quit(); }

int Fatal(const std::string& message, int code) {
    std::fprintf(stderr, "game: %s\n", message.c_str());
    return code;
}

// Holds headless frames to the real clock while the game is online: the server and the other
// players live in real time, and a game racing through its frames would stream its car's state
// faster than any device could (and be dropped for it).
class OnlinePacer {
public:
    void Wait(engine::World& world, float frameSeconds) {
        using Clock = std::chrono::steady_clock;
        const bool online = world.Service<platform::net::NetworkRoom>().Client().GetState() !=
                            platform::net::NetClient::State::Disconnected;
        const Clock::time_point now = Clock::now();
        if (!online) {
            paced_ = false;
            return;
        }
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(frameSeconds));
        // A stall (a scene load) starts the beat afresh rather than racing to catch up.
        if (!paced_ || now - next_ > std::chrono::milliseconds(250)) next_ = now;
        paced_ = true;
        next_ += frame;
        std::this_thread::sleep_until(next_);
    }

private:
    bool paced_ = false;
    std::chrono::steady_clock::time_point next_;
};

} // namespace

int main(int argc, char** argv) {
    engine::StartupTimeline startup;
    GameOptions options;
    std::string error;
    if (!GameOptions::Parse(argc, argv, options, error)) return Fatal(error + "\n" + GameOptions::Usage(), 2);
    if (options.help) {
        std::puts(GameOptions::Usage());
        std::printf("\nPlay-through lines (--script FILE):\n%s", PlayScript::Help().c_str());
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
    if (!PrepareGameWorld(world, FindContentDirectory(argv[0]), options.headless, error)) return Fatal(error, 2);
    const std::string firstScene = options.scene.empty() ? world.Scenes().BuildList().front() : options.scene;
    if (world.Scenes().BuildIndexOf(firstScene) < 0) return Fatal("no scene named '" + firstScene + "'", 2);
    startup.Mark("set-up");

    // The store and the first scene's files are read on workers while the window opens: on a
    // cold start these are the longest waits before the first frame, and none needs the others.
    auto timed = [](auto work) {
        return [work] {
            const auto begin = engine::StartupTimeline::Clock::now();
            auto result = work();
            return std::make_pair(std::move(result), engine::StartupTimeline::Clock::now() - begin);
        };
    };
    auto storeOpened = std::async(std::launch::async, timed([&] { return world.Prefs().Open(dataDir / "prefs.db"); }));
    auto sceneRead = std::async(std::launch::async, timed([&] { return world.Scenes().Parse(firstScene, nullptr); }));

    std::unique_ptr<FrontEnd> frontEnd;
    if (!options.headless) {
        frontEnd = std::make_unique<FrontEnd>();
        engine::WindowSettings window;
        if (options.windowWidth > 0) {
            window.width = options.windowWidth;
            window.height = options.windowHeight;
        }
        if (!frontEnd->OpenWindow(window, startup, error)) {
            if (error.find("--headless") == std::string::npos) error += "; run with --headless to play without a window";
            return Fatal("cannot open a window: " + error, 1);
        }
    }
    const auto [storeOk, storeTime] = storeOpened.get();
    const auto [scene, sceneReadTime] = sceneRead.get();
    (void)storeOk; // a store that cannot be used has said why and plays on in memory
    startup.Alongside("store", storeTime);
    startup.Alongside("scene files", sceneReadTime);
    startup.Mark("waiting for the store and the scene files");
    if (options.server) ServerChoice::Instance().SetCommandLineAddress(*options.server);
    world.Service<platform::ads::AdNetwork>().settings = options.ads;

    if (!world.Scenes().LoadSceneNow(scene)) return Fatal("the scene '" + firstScene + "' could not be loaded", 1);
    startup.Mark("scene");
    if (frontEnd) {
        frontEnd->Start(world);
    } else if (options.windowWidth > 0) {
        engine::UiSystem::Instance().SetScreenSize(options.windowWidth, options.windowHeight);
    }
    PlayScript::FrontEnd scriptFrontEnd;
    scriptFrontEnd.tap = [](float x, float y, std::string& why) { return engine::UiSystem::Instance().Tap(x, y, why); };
    scriptFrontEnd.type = [](const std::string& path, const std::string& text, std::string& why) {
        return engine::UiSystem::Instance().TypeInto(path, text, why);
    };
    if (frontEnd) {
        scriptFrontEnd.screenshot = [&frontEnd](const std::filesystem::path& file, std::string& why) {
            return frontEnd->Screenshot(file, why);
        };
    }
    script.SetFrontEnd(std::move(scriptFrontEnd));
    engine::Log::Info("Game started in scene " + firstScene + (options.headless ? " (headless)" : ""));

    // Headless frames advance the clocks by 1/60 s and run as fast as the machine allows (held
    // to the real clock while online); windowed frames follow the real clock, paced by the
    // frame-rate cap.
    float dt = kHeadlessFrameSeconds;
    long long frames = 0;
    int exitCode = 0;
    OnlinePacer pacer;
    while (!engine::Application::QuitRequested()) {
        if (frontEnd) frontEnd->PumpEvents(world);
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
        ++frames;
        if (frontEnd) {
            world.RunFrame(dt);
            // The first frame has nothing to measure against; later ones take the real time.
            float measured = frontEnd->PresentAndWait(world);
            dt = measured > 0 ? measured : kHeadlessFrameSeconds;
        } else {
            RunHeadlessFrame(world, dt);
            pacer.Wait(world, dt);
        }
    }
    if (frontEnd && !options.screenshot.empty()) {
        if (!frontEnd->Screenshot(options.screenshot, error)) std::fprintf(stderr, "game: screenshot: %s\n", error.c_str());
    }
    world.Prefs().Save();
    engine::Log::Info("Game ended after " + std::to_string(frames) + " frames");
    return exitCode;
}
