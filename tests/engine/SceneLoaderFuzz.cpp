// Coverage-guided fuzzing of scene and prefab loading with libFuzzer, through the same parser and
// builder the game uses on its content files, with every behaviour type of the game registered.
// Built by the RAMPCITY_FUZZ configuration (see tests/CMakeLists.txt); a short seeded run is
// the test "fuzz.SceneLoader", a long one:
//   build-fuzz/tests/scene_loader_fuzz -dict=tests/fuzz/scene.dict -max_total_time=600 -max_len=65536 \
//     /tmp/corpus build-fuzz/tests/fuzz/scene/seeds
//
// An input is a scene file, optionally followed by prefab files, each after a line
// "#prefab NAME"; prefabs it names and does not carry come from the game's content folder.
// A load may fail, with a LoadError naming a file; anything else escaping it is a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/ContentJson.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/scene/SceneBuilder.h"

namespace {

constexpr std::string_view kPrefabMark = "\n#prefab ";

// Limits low enough that a fuzzed prefab tree hits them in milliseconds, not the game's own.
constexpr engine::SceneBuildLimits kFuzzLimits{20000, 400000};

void CheckFailure(const engine::LoadError& e) {
    if (e.file.empty() || e.message.empty()) std::abort();
}

// What the last input built, kept until the next one is built: textures are shared by recipe
// while something holds them, so most of a mutated input's textures need not be painted again.
struct Kept {
    std::vector<std::unique_ptr<engine::SceneObject>> objects;
};

void LoadOne(engine::World& world, Kept& kept, std::string_view input) {
    Kept built;
    engine::ResourceLibrary& resources = world.Resources();
    resources.ClearCache();
    const size_t sceneEnd = input.find(kPrefabMark);
    std::string firstPrefab;
    const std::string sceneText(input.substr(0, sceneEnd));
    for (size_t at = sceneEnd; at != std::string_view::npos;) {
        const size_t nameStart = at + kPrefabMark.size();
        const size_t nameEnd = input.find('\n', nameStart);
        if (nameEnd == std::string_view::npos) break;
        const size_t next = input.find(kPrefabMark, nameEnd);
        const std::string name(input.substr(nameStart, nameEnd - nameStart));
        const std::string text(input.substr(nameEnd + 1, next == std::string_view::npos ? next : next - nameEnd - 1));
        at = next;
        engine::Json prefab;
        std::string error;
        if (!engine::IsSafeResourceName(name)) continue;
        if (engine::ParseContentJson(text, "prefabs/" + name + ".json", prefab, error))
            resources.AddPrefab(name, std::move(prefab));
        else if (error.empty()) std::abort();
        if (firstPrefab.empty()) firstPrefab = name;
    }

    engine::Json scene;
    std::string error;
    if (engine::ParseContentJson(sceneText, "scenes/Fuzz.json", scene, error)) {
        try {
            engine::SceneBuilder builder(resources, kFuzzLimits);
            built.objects = builder.BuildScene(scene, "scenes/Fuzz.json");
        } catch (const engine::LoadError& e) {
            CheckFailure(e);
        }
    } else if (error.empty()) {
        std::abort();
    }
    // A prefab is also built alone, as the game does when it spawns one.
    if (!firstPrefab.empty()) {
        try {
            engine::SceneBuilder builder(resources, kFuzzLimits);
            built.objects.push_back(builder.BuildPrefab(firstPrefab));
        } catch (const engine::LoadError& e) {
            CheckFailure(e);
        }
    }
    kept = std::move(built);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One world for the whole run: behaviours may look for it while they are built.
    static engine::World* world = [] {
        auto* w = new engine::World();
        w->Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
        return w;
    }();
    static Kept* kept = new Kept();
    LoadOne(*world, *kept, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
