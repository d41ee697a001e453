/*
 * Loads clips and controllers from the current world's animation folder and remembers the outcome
 * of each load, failures included, until ClearCache. Loading a controller comes back through
 * LoadClip for the clip files it names, so controllers share one copy of a clip. Bad animation
 * data is reported as a null result with `error` set, not as an exception.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/anim/AnimationJson.h"
#include "engine/scene/ContentJson.h"
#include "engine/scene/ResourceLibrary.h"

namespace engine {
namespace {

// The parsed file, or false with `error` set; names come from scene data, so they name a file
// in the folder and nothing else.
bool ReadFile(const std::string& file, Json& out, std::string& error) {
    // Checked before the join below, because an absolute name would replace the folder instead of
    // extending it.
    if (!IsSafeResourceName(file)) {
        error = "'" + file + "' is not a file name in " + AnimationLibrary::Folder().string();
        return false;
    }
    const std::filesystem::path path = AnimationLibrary::Folder() / file;
    std::error_code ec;
    // With an error code, a failing file system query counts as a missing file and does not throw.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no animation file " + path.string();
        return false;
    }
    return ReadContentJson(path, out, error);
}

} // namespace

std::filesystem::path AnimationLibrary::Folder() {
    return World::Current().Resources().ContentDirectory() / "anim";
}

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(const std::string& file, std::string& error) {
    // Keyed by the full path: tests point one world at several content folders.
    const std::string key = (Folder() / file).string();
    auto it = clips_.find(key);
    if (it == clips_.end()) {
        Entry<AnimationClip> entry;
        Json data;
        if (ReadFile(file, data, entry.error)) {
            try {
                auto clip = ReadAnimationClip(data, (Folder() / file).string());
                if (clip->name.empty()) clip->name = file;
                entry.data = std::move(clip);
            } catch (const AnimationDataError& e) {
                // The failure is cached as well, so a corrected file is read again only after
                // ClearCache.
                entry.error = e.what();
            }
        }
        it = clips_.emplace(key, std::move(entry)).first;
    }
    // Set on every call, cached or not, so whatever the caller had in `error` is replaced.
    error = it->second.error;
    return it->second.data;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::LoadController(const std::string& file, std::string& error) {
    const std::string key = (Folder() / file).string();
    auto it = controllers_.find(key);
    if (it == controllers_.end()) {
        Entry<AnimatorController> entry;
        Json data;
        if (ReadFile(file, data, entry.error)) {
            try {
                // The callback touches only clips_, leaving controllers_ alone during the load. A
                // clip's error becomes the controller's error.
                entry.data = ReadAnimatorController(data, (Folder() / file).string(),
                                                    [this](const std::string& clip, std::string& why) { return LoadClip(clip, why); });
            } catch (const AnimationDataError& e) {
                entry.error = e.what();
            }
        }
        it = controllers_.emplace(key, std::move(entry)).first;
    }
    error = it->second.error;
    return it->second.data;
}

// Drops only the library's own references; clips and controllers still held elsewhere live on.
void AnimationLibrary::ClearCache() {
    controllers_.clear();
    clips_.clear();
}

} // namespace engine
