#include "engine/audio/ClipLibrary.h"

#include "engine/audio/ClipGenerator.h"

namespace engine {

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (!ClipGenerator::IsBuiltIn(name)) return nullptr;
    auto clip = std::make_shared<const AudioClip>(ClipGenerator::Generate(name, sampleRate_));
    clips_.emplace(std::string(name), clip);
    return clip;
}

void ClipLibrary::Add(std::string name, AudioClip clip) {
    clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

void ClipLibrary::GenerateBuiltIns() {
    for (std::string_view name : ClipGenerator::BuiltInNames()) Find(name);
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

} // namespace engine
