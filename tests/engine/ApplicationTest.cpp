/*
 * Exercises two application-level services from the outside. The first test swaps the URL opener
 * for a small shell script and compares what the script received with the address passed in. The
 * second runs a world for a frame, sends it a pause and a resume, then looks at what its
 * behaviours heard and whether the preference store was written. Both tests put their files in the
 * temp directory under names holding the process id, so parallel runs don't share them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/io/TextFile.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;

TEST(OpenUrl, AddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    const fs::path dir = fs::temp_directory_path() / ("open-url-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path opener = dir / "opener.sh";
    const fs::path seen = dir / "seen.txt";
    {
        std::ofstream script(opener);
        // The script writes the argument count and the first argument to a .tmp file and then
        // renames it, so `seen` appears with its full contents and the polling loop can't read
        // half a line.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << seen.string() << ".tmp'\nmv '" << seen.string()
               << ".tmp' '" << seen.string() << "'\n";
    }
    fs::permissions(opener, fs::perms::owner_all);
    engine::Application::SetUrlOpener(opener.string());

    // A shell would split this at the space and the semicolon and expand $(id); a count of 1 and
    // unchanged text show that none of that happened.
    const std::string url = "https://example.com/a b?x=1;touch '" + (dir / "pwned").string() + "'&y=$(id)";
    ASSERT_TRUE(engine::Application::OpenURL(url));
    // OpenURL may return before the script has finished, so this waits up to 200 x 10 ms = 2 s.
    for (int i = 0; i < 200 && !fs::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string text;
    ASSERT_TRUE(engine::ReadTextFile(seen, text));
    EXPECT_EQ(text, "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));

    engine::Application::SetUrlOpener((dir / "no-such-opener").string());
    EXPECT_FALSE(engine::Application::OpenURL("https://example.com"));
    // The opener is set through a static call and outlives the test, so later tests need it put
    // back.
    engine::Application::SetUrlOpener("xdg-open");
    fs::remove_all(dir);
}

class PauseListener : public engine::Behaviour {
public:
    std::vector<bool> calls;
    void OnAppPause(bool paused) override { calls.push_back(paused); }
};

TEST(AppPause, BehavioursHearItAndTheStoreIsWritten) {
    const fs::path file = fs::temp_directory_path() / ("pause-" + std::to_string(::getpid()) + ".db");
    {
        engine::World world;
        ASSERT_TRUE(world.Prefs().Open(file));
        auto* listener = world.CreateObject("Listener")->AddComponent<PauseListener>();
        auto* asleep = world.CreateObject("Asleep")->AddComponent<PauseListener>();
        asleep->SetEnabled(false);
        world.RunFrame(1.0f / 60);
        // Set after the frame, so the write checked below has to come from the pause and not from
        // the frame's own save.
        world.Prefs().SetInt("DahiliPara", 77);
        world.NotifyAppPause(true);
        EXPECT_FALSE(world.Prefs().HasUnsavedChanges()) << "going to the background writes the store";
        world.NotifyAppPause(false);
        EXPECT_EQ(listener->calls, (std::vector<bool>{true, false}));
        EXPECT_TRUE(asleep->calls.empty());
    }
    // The inner block has already ended the world that had this store open.
    fs::remove(file);
}

} // namespace
