/*
 * Converts image references to and from JSON. A value is null, a file under the content folder or
 * a recipe for a generated picture. Read sends files and recipes to one of two world services,
 * each of which maps a key to a weakly held image, so equal requests share one picture while it is
 * in use. Each service also maps the image's address back to its key, which is how Write recovers
 * what to save. Without a running world, recipes are painted on the spot and files are refused.
 */
#include "engine/render/ImageCodec.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/ui/FontAtlas.h"

namespace engine {
namespace {

// The world's painted pictures by recipe, so the many cars and shop entries that name the
// same recipe share one image (and one GPU texture). Weak: a picture nobody uses goes.
class GeneratedImages : public WorldService {
public:
    // In a scene load the picture is painted at the load's end, alongside the load's other
    // pictures; until then it is blank (no one sees it before the load hands out its objects).
    ImageRef Get(const ImageRecipe& recipe, const LoadContext& ctx) {
        // The key is the recipe as written back, not as read, so size 64 and size [64, 64], or a
        // star with count 5 and one without a count, find the same image.
        const std::string key = WriteImageRecipe(recipe).dump();
        if (auto it = byRecipe_.find(key); it != byRecipe_.end()) {
            if (ImageRef image = it->second.lock()) return image;
        }
        auto image = std::make_shared<Image2D>(recipe.width, recipe.height);
        // Painting replaces the contents of the object already handed out, so every holder sees
        // the picture. The task keeps this service as a plain pointer, so the service must still
        // exist when it runs.
        ctx.DeferParallel([this, recipe, weak = std::weak_ptr<Image2D>(image)] {
            // A load that failed has let its pictures go: nothing to paint.
            if (ImageRef target = weak.lock()) *target = std::move(*Paint(recipe));
        });
        byRecipe_[key] = image;
        // A plain address that keeps nothing alive; RecipeOf checks it against byRecipe_ before
        // using the text.
        recipeOf_[image.get()] = key;
        return image;
    }
    // The recipe text `image` was painted from, or empty.
    std::string RecipeOf(const ImageRef& image) const {
        auto it = recipeOf_.find(image.get());
        if (it == recipeOf_.end()) return {};
        // The address may belong to a newer image since; the recipe's own entry says.
        auto entry = byRecipe_.find(it->second);
        return entry != byRecipe_.end() && entry->second.lock() == image ? it->second : std::string();
    }

private:
    // Any thread; badges share one font, so they take turns.
    ImageRef Paint(const ImageRecipe& recipe) {
        if (recipe.text.empty()) return ImageGenerator::Generate(recipe, nullptr);
        // Held through Generate, not just the font's creation, because the atlas is shared.
        // Pictures without text skip the lock and can be painted side by side.
        std::lock_guard lock(fontMutex_);
        if (!font_) font_ = std::make_unique<FontAtlas>();
        return ImageGenerator::Generate(recipe, font_.get());
    }
    std::unordered_map<std::string, std::weak_ptr<Image2D>> byRecipe_;
    std::unordered_map<const Image2D*, std::string> recipeOf_;
    std::mutex fontMutex_;
    std::unique_ptr<FontAtlas> font_;
};

// The range includes both ends. Callers use the result unchecked, so this counts on Fail not
// returning.
int ReadBounded(const Json& j, const LoadContext& ctx, int low, int high, const char* what) {
    int v = 0;
    FieldCodec<int>::Read(j, v, ctx);
    if (v < low || v > high)
        ctx.Fail(std::string(what) + " must be " + std::to_string(low) + " to " + std::to_string(high) + ", found " +
                 std::to_string(v));
    return v;
}

constexpr size_t kMaxTextBytes = 8;

// The world's pictures read from files under the content folder, each read once while in use.
class FileImages : public WorldService {
public:
    ImageRef Get(const std::string& name, const LoadContext& ctx) {
        // Held while the file loads, so two threads asking for one name don't both read it.
        std::lock_guard lock(mutex_);
        if (auto it = byName_.find(name); it != byName_.end()) {
            if (ImageRef image = it->second.lock()) return image;
        }
        std::string error;
        ImageRef image = LoadImageFile(World::Current().Resources().ContentDirectory() / name, error);
        if (!image) ctx.Fail(error);
        byName_[name] = image;
        nameOf_[image.get()] = name;
        return image;
    }
    std::string NameOf(const ImageRef& image) const {
        std::lock_guard lock(mutex_);
        auto it = nameOf_.find(image.get());
        if (it == nameOf_.end()) return {};
        // An address can be reused after its image is freed, so the name counts only if its entry
        // still refers to this very image.
        auto entry = byName_.find(it->second);
        return entry != byName_.end() && entry->second.lock() == image ? it->second : std::string();
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::weak_ptr<Image2D>> byName_;
    std::unordered_map<const Image2D*, std::string> nameOf_;
};

// {"file": "maps/GameScene.png"}: a picture file under the content folder.
ImageRef ReadImageFile(const Json& j, const LoadContext& ctx) {
    if (j.size() != 1) ctx.Fail("a picture file is given alone: {\"file\": NAME}");
    std::string name;
    LoadContext inner = ctx;
    // Extends the field path so that an error names the key, as in icon.file.
    inner.field = ctx.field + ".file";
    FieldCodec<std::string>::Read(j["file"], name, inner);
    // The empty test comes first because front() needs a character. Two dots in a row are refused
    // anywhere, so a..b.png fails as well.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
        inner.Fail("a picture file is named from the content folder, inside it");
    if (!World::Exists()) inner.Fail("picture files are read into a running world");
    return World::Current().Service<FileImages>().Get(name, inner);
}

} // namespace

// Reads the keys one by one over the recipe's defaults and leaves checks that involve several keys
// until all are in. The given flags tell a key that was left out from one that happens to equal
// its default.
ImageRecipe ReadImageRecipe(const Json& j, const LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected an image description {\"pattern\": ...}, found ") + JsonKindName(j));
    ImageRecipe recipe;
    bool patternGiven = false, colorsGiven = false, countGiven = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        LoadContext inner = ctx;
        inner.field = ctx.field + "." + key;
        if (key == "pattern") {
            std::string name;
            FieldCodec<std::string>::Read(*it, name, inner);
            if (!ImageGenerator::ParsePattern(name, recipe.pattern))
                inner.Fail("unknown pattern '" + name + "'; expected " + ImageGenerator::PatternNames());
            patternGiven = true;
        } else if (key == "colors") {
            FieldCodec<std::vector<Color>>::Read(*it, recipe.colors, inner);
            if (recipe.colors.empty()) inner.Fail("an image needs at least one colour");
            colorsGiven = true;
        } else if (key == "size") {
            if (it->is_array()) {
                if (it->size() != 2) inner.Fail("expected a size in pixels or [width, height]");
                recipe.width = ReadBounded((*it)[0], inner, 1, ImageGenerator::kMaxSize, "width");
                recipe.height = ReadBounded((*it)[1], inner, 1, ImageGenerator::kMaxSize, "height");
            } else {
                recipe.width = recipe.height = ReadBounded(*it, inner, 1, ImageGenerator::kMaxSize, "size");
            }
        } else if (key == "count") {
            recipe.count = ReadBounded(*it, inner, 1, ImageGenerator::kMaxCount, "count");
            countGiven = true;
        } else if (key == "angle") {
            FieldCodec<float>::Read(*it, recipe.angle, inner);
            if (!std::isfinite(recipe.angle)) inner.Fail("angle must be a finite number of degrees");
        } else if (key == "text") {
            FieldCodec<std::string>::Read(*it, recipe.text, inner);
            // Bytes, not letters: a letter outside ASCII takes two to four bytes in UTF-8.
            if (recipe.text.size() > kMaxTextBytes)
                inner.Fail("a badge carries at most " + std::to_string(kMaxTextBytes) + " bytes of text");
        } else if (key == "smooth") {
            FieldCodec<bool>::Read(*it, recipe.smooth, inner);
        } else {
            inner.Fail("unknown image key");
        }
    }
    if (!patternGiven) ctx.Fail("an image description needs a \"pattern\"");
    if (!colorsGiven) ctx.Fail("an image description needs \"colors\"");
    if (!recipe.text.empty() && recipe.pattern != ImagePattern::Badge) ctx.Fail("only a badge carries text");
    // A missing count becomes 5 and passes the next check; an explicit count of 1 is within the
    // general range above but fails for a star.
    if (!countGiven && recipe.pattern == ImagePattern::Star) recipe.count = 5;
    if (recipe.pattern == ImagePattern::Star && recipe.count < 3) ctx.Fail("a star needs at least 3 points");
    return recipe;
}

// The result also serves as the key in GeneratedImages, so a recipe field that changes the picture
// has to be written here, or different pictures would share one image.
Json WriteImageRecipe(const ImageRecipe& recipe) {
    Json out = Json::object();
    out["pattern"] = ImageGenerator::PatternName(recipe.pattern);
    out["colors"] = FieldCodec<std::vector<Color>>::Write(recipe.colors);
    out["size"] = Json::array({recipe.width, recipe.height});
    out["count"] = recipe.count;
    out["angle"] = recipe.angle;
    if (!recipe.text.empty()) out["text"] = recipe.text;
    if (!recipe.smooth) out["smooth"] = false;
    return out;
}

void FieldCodec<ImageRef>::Read(const Json& j, ImageRef& out, const LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (j.is_object() && j.contains("file")) {
        out = ReadImageFile(j, ctx);
        return;
    }
    const ImageRecipe recipe = ReadImageRecipe(j, ctx);
    // Charged before the lookup, so a picture that is already shared counts again. A 64 by 64
    // image costs 16384 bytes.
    ctx.SpendGenerated(size_t(recipe.width) * size_t(recipe.height) * 4, "texture data");
    if (World::Exists()) {
        out = World::Current().Service<GeneratedImages>().Get(recipe, ctx);
        return;
    }
    // With no service to share through, each read paints its own picture before returning, and the
    // font is needed only for text.
    FontAtlas font;
    out = ImageGenerator::Generate(recipe, recipe.text.empty() ? nullptr : &font);
}

// Files are asked first, then recipes; an image known to neither, such as one built in code, is
// written as its size alone.
Json FieldCodec<ImageRef>::Write(const ImageRef& image) {
    if (!image) return nullptr;
    if (World::Exists()) {
        const std::string file = World::Current().Service<FileImages>().NameOf(image);
        if (!file.empty()) return Json{{"file", file}};
        const std::string recipe = World::Current().Service<GeneratedImages>().RecipeOf(image);
        if (!recipe.empty()) return Json::parse(recipe);
    }
    return Json{{"size", Json::array({image->width, image->height})}};
}

} // namespace engine
