#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"

namespace engine {

// The world's clips and controllers, read from the content directory's anim/ folder the first
// time an animator names them and shared from then on (a hundred figures read one file once).
// A file that cannot be used is remembered with its error, so it is not read again either.
class AnimationLibrary : public WorldService {
public:
    // The controller in anim/`file`, or null with `error` naming the file and the fault.
    std::shared_ptr<const AnimatorController> LoadController(const std::string& file, std::string& error);
    std::shared_ptr<const AnimationClip> LoadClip(const std::string& file, std::string& error);
    // Forgets what was read (animators keep what they hold).
    void ClearCache();

    // content/anim of the running world.
    static std::filesystem::path Folder();

private:
    template <class T>
    struct Entry {
        std::shared_ptr<const T> data;
        std::string error;
    };
    std::map<std::string, Entry<AnimatorController>> controllers_;
    std::map<std::string, Entry<AnimationClip>> clips_;
};

} // namespace engine
