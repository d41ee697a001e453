/*
 * Hands out shared clips by name from one map, synthesising a built-in on its first request.
 * Callers and the background worker meet in MakeBuiltIn, where a set of names in progress, guarded
 * by the same mutex as the map, keeps two threads from synthesising one clip at once. The slow
 * synthesis itself runs with the mutex released.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/ClipGenerator.h"

namespace engine {

ClipLibrary::~ClipLibrary() {
    // The worker reads this flag before each clip, so the join waits for at most the one in
    // progress.
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) {
    std::unique_lock lock(mutex_);
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (!ClipGenerator::IsBuiltIn(name)) return nullptr;
    return MakeBuiltIn(name, lock);
}

std::shared_ptr<const AudioClip> ClipLibrary::MakeBuiltIn(std::string_view name, std::unique_lock<std::mutex>& lock) {
    if (making_.count(name)) {
        // Making it twice would cost as long as waiting, and hand out two copies.
        made_.wait(lock, [&] { return !making_.count(name); });
    } else if (!clips_.count(name)) {
        making_.emplace(name);
        lock.unlock();
        auto clip = std::make_shared<const AudioClip>(ClipGenerator::Generate(name, sampleRate_));
        lock.lock();
        clips_.emplace(std::string(name), std::move(clip)); // a clip added meanwhile stays
        making_.erase(making_.find(name));
        made_.notify_all();
    }
    // Looked up again because both branches above let go of the mutex: the map may now hold a clip
    // from Add instead of the one made here.
    auto it = clips_.find(name);
    return it != clips_.end() ? it->second : nullptr;
}

void ClipLibrary::Add(std::string name, AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    std::lock_guard lock(mutex_);
    clips_[std::move(name)] = std::move(shared);
}

void ClipLibrary::GenerateBuiltIns() {
    for (std::string_view name : ClipGenerator::BuiltInNames()) Find(name);
}

void ClipLibrary::GenerateBuiltInsInBackground() {
    std::lock_guard lock(mutex_);
    // A finished thread stays joinable until it is joined, so a later call starts nothing even
    // when the work is done.
    if (worker_.joinable()) return;
    worker_ = std::thread([this] {
        for (std::string_view name : ClipGenerator::BuiltInNames()) {
            if (stopping_) return;
            std::unique_lock lock(mutex_);
            if (!clips_.count(name) && !making_.count(name)) MakeBuiltIn(name, lock);
        }
    });
}

std::vector<std::string> ClipLibrary::Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

} // namespace engine
