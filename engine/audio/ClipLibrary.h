#pragma once
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The sounds the game can name. The built-in ones are synthesised rather than shipped, each the
// first time it is asked for, or all ahead of play: GenerateBuiltIns() makes them at once, and
// GenerateBuiltInsInBackground() on a worker thread, so that opening the game does not wait for
// them. A clip asked for before the worker has reached it is made there and then (or, if the
// worker is making it, waited for), so a sound plays the first time it is asked for either way.
// Clips are shared, so a voice keeps its clip even if a name is replaced.
//
// Find, Add and Names may be called from any thread.
class ClipLibrary {
public:
    explicit ClipLibrary(int sampleRate = 48000) : sampleRate_(sampleRate) {}
    // Waits for the clip the worker is making, if any, and lets it go.
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // Null for a name that is neither added nor built in.
    std::shared_ptr<const AudioClip> Find(std::string_view name);
    // Adds or replaces a clip under this name; a built-in made later does not replace it.
    void Add(std::string name, AudioClip clip);
    // Returns once every built-in is held, making here those no worker is making.
    void GenerateBuiltIns();
    // Starts the worker (once); returns at once.
    void GenerateBuiltInsInBackground();
    // Names currently held (built-ins only once generated).
    std::vector<std::string> Names() const;

private:
    // The held clip, or null after making it or waiting for whoever was.
    std::shared_ptr<const AudioClip> MakeBuiltIn(std::string_view name, std::unique_lock<std::mutex>& lock);

    int sampleRate_;
    mutable std::mutex mutex_;
    std::condition_variable made_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> making_; // built-ins some thread is synthesising now
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

} // namespace engine
