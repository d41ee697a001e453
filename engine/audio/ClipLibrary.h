#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The sounds the game can name. The built-in ones are synthesised rather than shipped, each the
// first time it is asked for, or all at once through GenerateBuiltIns() so that none is made in
// the middle of play. Clips are shared, so a voice keeps its clip even if a name is replaced.
class ClipLibrary {
public:
    explicit ClipLibrary(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    // Null for a name that is neither added nor built in.
    std::shared_ptr<const AudioClip> Find(std::string_view name);
    // Adds or replaces a clip under this name.
    void Add(std::string name, AudioClip clip);
    void GenerateBuiltIns();
    // Names currently held (built-ins only once generated).
    std::vector<std::string> Names() const;

private:
    int sampleRate_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

} // namespace engine
