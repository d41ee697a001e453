// Pictures painted from their scene-data recipes: what each pattern puts where, sharing by
// recipe, and the errors bad recipes give.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MaterialCodec.h"

namespace {

using engine::ImageRef;
using engine::Json;
using engine::LoadContext;
using engine::LoadError;

// BadRecipes and the material test compare caught errors with this file and field, so changing a
// string here means changing the expected paths in those tests too.
LoadContext Where() {
    LoadContext ctx;
    ctx.file = "prefabs/Car.json";
    ctx.objectPath = "Car";
    ctx.field = "StickerImage";
    return ctx;
}

// The image starts out null and a LoadError passes straight through to the caller. Whether two
// calls return the same object depends on a World being alive in the calling test.
ImageRef Read(const Json& j) {
    ImageRef image;
    engine::FieldCodec<ImageRef>::Read(j, image, Where());
    return image;
}

// Channels are held as int because a uint8_t would be streamed as a character instead of a number
// when a comparison fails.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
// gtest finds this by argument lookup and uses it to print both colours of a failed EXPECT_EQ.
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// Reads four consecutive bytes in the order r, g, b, a. There is no range check here, so x and y
// must lie inside the image.
Rgba At(const engine::Image2D& image, int x, int y) {
    const uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// These mirror the recipes' hex colours: CC is 204. Comparison covers all four channels, so a
// transparent spot must have zero colour as well as zero alpha.
constexpr Rgba kWhite{255, 255, 255, 255}, kRed{204, 0, 0, 255}, kTransparent{0, 0, 0, 0}, kBlue{0, 0, 255, 255};

// A sample spot of each pattern and the colour it must have; pixel rows run from the top.
struct PatternCase {
    // Becomes the test's suffix, so it must be unique in the table and hold only letters, digits
    // and underscores.
    const char* name;
    const char* recipe;
    int x, y;
    // Compared exactly, with no tolerance, so the sampled pixel must be one that is wholly a
    // single colour and not a blend at a border.
    Rgba expected;
};
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class Patterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Patterns, PaintTheirColoursWhereTheRecipeSays) {
    const PatternCase& c = GetParam();
    ImageRef image = Read(Json::parse(c.recipe));
    // Must be an ASSERT: the next line dereferences the image.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(At(*image, c.x, c.y), c.expected);
}

// Samples are chosen to tell layouts apart. At x = 2 the plain stripes are white, yet the 90
// degree case expects red at (2, 2), which only turned stripes give. Dots at size 32 and count 2
// have cells 32 / 2 = 16 wide, so (8, 8) is the middle of the first cell and (0, 0) its corner.
// The star's tip at (32, 8) is paired with (20, 8), 12 pixels to its left, which must be empty.
const PatternCase kPatternCases[] = {
    {"Solid", R"({"pattern": "solid", "colors": ["#CC0000"], "size": 8})", 5, 2, kRed},
    {"StripesLeft", R"({"pattern": "stripes", "colors": ["#FFFFFF", "#CC0000"], "size": 16, "count": 2})", 2, 8, kWhite},
    {"StripesRight", R"({"pattern": "stripes", "colors": ["#FFFFFF", "#CC0000"], "size": 16, "count": 2})", 13, 8, kRed},
    {"StripesAtNinetyDegreesRunAcross",
     R"({"pattern": "stripes", "colors": ["#FFFFFF", "#CC0000"], "size": 16, "count": 2, "angle": 90})", 2, 2, kRed},
    {"CheckerBottomLeft", R"({"pattern": "checker", "colors": ["#FFFFFF", "#CC0000"], "size": 16, "count": 2})", 3, 12, kWhite},
    {"CheckerBottomRight", R"({"pattern": "checker", "colors": ["#FFFFFF", "#CC0000"], "size": 16, "count": 2})", 12, 12, kRed},
    {"CheckerTopRight", R"({"pattern": "checker", "colors": ["#FFFFFF", "#CC0000"], "size": 16, "count": 2})", 12, 3, kWhite},
    {"DotInItsCell", R"({"pattern": "dots", "colors": ["#00000000", "#0000FF"], "size": 32, "count": 2})", 8, 8, kBlue},
    {"BetweenDots", R"({"pattern": "dots", "colors": ["#00000000", "#0000FF"], "size": 32, "count": 2})", 0, 0, kTransparent},
    {"StarMiddle", R"({"pattern": "star", "colors": ["#00000000", "#FFFFFF"], "size": 32})", 16, 16, kWhite},
    {"StarTip", R"({"pattern": "star", "colors": ["#00000000", "#FFFFFF"], "size": 64})", 32, 8, kWhite},
    {"BesideTheStarTip", R"({"pattern": "star", "colors": ["#00000000", "#FFFFFF"], "size": 64})", 20, 8, kTransparent},
    {"StarCorner", R"({"pattern": "star", "colors": ["#00000000", "#FFFFFF"], "size": 32})", 1, 1, kTransparent},
    {"FlameRoots", R"({"pattern": "flames", "colors": ["#00000000", "#CC0000"], "size": 32, "count": 2})", 3, 31, kRed},
    {"AboveTheFlames", R"({"pattern": "flames", "colors": ["#00000000", "#CC0000"], "size": 32, "count": 2})", 3, 0, kTransparent},
    {"BadgeOutside", R"({"pattern": "badge", "colors": ["#00000000", "#0000FF"], "size": 32})", 0, 0, kTransparent},
    {"BadgeFace", R"({"pattern": "badge", "colors": ["#00000000", "#0000FF"], "size": 32})", 16, 16, kBlue},
};
// gtest refuses duplicate or malformed suffixes when it registers the cases, so a bad name in the
// table stops the whole run.
INSTANTIATE_TEST_SUITE_P(Cases, Patterns, ::testing::ValuesIn(kPatternCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImagePatterns, GradientsAndChevronsChangeAlongTheirAngle) {
    ImageRef gradient = Read(Json::parse(R"({"pattern": "gradient", "colors": ["#000000", "#FFFFFF"], "size": 16})"));
    // Strictly rising is a fair demand: 255 levels over 16 columns is about 16 per step, far more
    // than rounding could flatten into a tie.
    for (int x = 1; x < 16; ++x) EXPECT_GT(At(*gradient, x, 8).r, At(*gradient, x - 1, 8).r) << x;
    ImageRef up = Read(Json::parse(R"({"pattern": "gradient", "colors": ["#000000", "#FFFFFF"], "size": 16, "angle": 90})"));
    // Row 0 is the top, so a brighter row 0 means the blend runs upwards.
    EXPECT_GT(At(*up, 8, 0).r, At(*up, 8, 15).r) << "at 90 degrees the blend climbs towards the top row";

    ImageRef chevrons = Read(Json::parse(R"({"pattern": "chevrons", "colors": ["#FFFFFF", "#CC0000"], "size": 32, "count": 2})"));
    // A V: the same band at the middle further left than at the edges.
    EXPECT_EQ(At(*chevrons, 12, 16), kWhite);
    // Same column as the check above, but near the top edge. A straight vertical stripe would give
    // both rows one colour, so the pair proves the bend.
    EXPECT_EQ(At(*chevrons, 12, 1), kRed);
}

// The three colours are used in order for the surroundings, the face, and the ring with its text.
TEST(ImagePatterns, BadgeTextIsInkedOnTheBadgeInItsColour) {
    engine::World world;
    ImageRef plain = Read(Json::parse(R"({"pattern": "badge", "colors": ["#00000000", "#0000FF", "#FFFFFF"], "size": 64})"));
    ImageRef lettered =
        Read(Json::parse(R"({"pattern": "badge", "colors": ["#00000000", "#0000FF", "#FFFFFF"], "size": 64, "text": "7"})"));
    // The ring is in the text colour on both; only the lettered one has ink inside it.
    auto inkInside = [](const engine::Image2D& image) {
        // Counts inked pixels in the middle 32 by 32 square. Red alone separates them: the blue
        // face has red 0 and the white ink 255, so a half-covered edge pixel counts only above
        // 128.
        int ink = 0;
        for (int y = 16; y < 48; ++y)
            for (int x = 16; x < 48; ++x) ink += At(image, x, y).r > 128;
        return ink;
    };
    // Zero here shows that the ring stays out of the counted square, so whatever the lettered
    // badge adds must be its text.
    EXPECT_EQ(inkInside(*plain), 0);
    // More than 20 of the 1024 pixels is a loose bound, so the digit's exact shape can change
    // without failing the test.
    EXPECT_GT(inkInside(*lettered), 20);
    // Six letters, within the limit of 8 that the LongText case checks.
    ImageRef word = Read(Json::parse(
        R"({"pattern": "badge", "colors": ["#00000000", "#0000FF", "#FFFFFF"], "size": 64, "text": "POLICE"})"));
    // A long word is shrunk to stay on the badge: nothing inked outside the rim.
    for (int y = 0; y < 64; ++y) {
        // Columns 0 and 63 are the outermost ones, where text that was too wide would show.
        EXPECT_EQ(At(*word, 0, y), kTransparent);
        EXPECT_EQ(At(*word, 63, y), kTransparent);
    }
}

TEST(ImageRecipes, SizesSmoothingAndNull) {
    // A pair is read as width, then height; unequal numbers would reveal a swap.
    ImageRef wide = Read(Json::parse(R"({"pattern": "solid", "colors": ["#FFFFFF"], "size": [32, 8], "smooth": false})"));
    EXPECT_EQ(wide->width, 32);
    EXPECT_EQ(wide->height, 8);
    EXPECT_FALSE(wide->smooth);
    EXPECT_EQ(Read(Json::parse(R"({"pattern": "solid", "colors": ["#FFFFFF"]})"))->width, 64) << "64 pixels unless given";
    // A JSON null is a valid way to say there is no image, unlike the bare string in the
    // NotAnObject case, which is an error.
    EXPECT_EQ(Read(nullptr), nullptr);
}

TEST(ImageRecipes, OneRecipeIsOneSharedImageWhileTheWorldRuns) {
    const Json recipe = Json::parse(R"({"pattern": "stripes", "colors": ["#FFFFFF", "#CC0000"], "count": 3})");
    ImageRef alone1 = Read(recipe), alone2 = Read(recipe);
    // Compares the pointers, while the next check compares the pixel data behind them.
    EXPECT_NE(alone1, alone2) << "without a world nothing is shared";
    EXPECT_EQ(alone1->rgba, alone2->rgba) << "the same recipe paints the same pixels";

    // Has to come after the two unshared reads, since sharing applies from here to the end of the
    // test.
    engine::World world;
    ImageRef a = Read(recipe);
    EXPECT_EQ(Read(recipe), a);
    // Same recipe written differently: the defaults spelt out, keys in another order.
    EXPECT_EQ(Read(Json::parse(R"({"count": 3, "size": 64, "colors": ["#FFFFFF", "#CC0000"], "pattern": "stripes"})")), a);
    // Only the count differs, 4 instead of 3, so a sharing key that left it out would fail here.
    EXPECT_NE(Read(Json::parse(R"({"pattern": "stripes", "colors": ["#FFFFFF", "#CC0000"], "count": 4})")), a);

    // The image writes back as its recipe, which reads back to the same image.
    const Json written = engine::FieldCodec<ImageRef>::Write(a);
    EXPECT_EQ(written["pattern"], "stripes");
    // Pointer equality is stricter than equal pixels: the written form must count as the same
    // recipe as the original, defaults included.
    EXPECT_EQ(Read(written), a);
    // An image made directly, not from a recipe, has no pattern to write, so only its size comes
    // out.
    EXPECT_EQ(engine::FieldCodec<ImageRef>::Write(std::make_shared<engine::Image2D>(4, 2)), Json::parse(R"({"size": [4, 2]})"));
}

struct BadRecipe {
    const char* name;
    const char* recipe;
    const char* field; // where the error points
    // A fragment to be found in the message, so the wording around it is free to change.
    const char* message;
};
void PrintTo(const BadRecipe& c, std::ostream* os) { *os << c.name; }

class BadRecipes : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipes, AreLoadErrorsNamingTheField) {
    const BadRecipe& c = GetParam();
    try {
        Read(Json::parse(c.recipe));
        // Without this, a bad recipe that was quietly accepted would pass, because the checks sit
        // in the catch block.
        ADD_FAILURE() << "read without an error";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file, "prefabs/Car.json");
        EXPECT_EQ(e.field, c.field);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
}

// The field shows who is to blame. A missing key or a clash between keys points at the whole
// recipe, a bad value at its key, and a bad list entry at its index: "red" is the second colour,
// hence colors[1]. A star with count 2 is inside the general 1 to 64 range but breaks the star's
// own minimum, so it is reported on the recipe. CHAMPIONS has 9 letters, one over the limit.
const BadRecipe kBadRecipes[] = {
    {"NotAnObject", R"("stripes")", "StickerImage", "expected an image description"},
    {"NoPattern", R"({"colors": ["#FFFFFF"]})", "StickerImage", "needs a \"pattern\""},
    {"UnknownPattern", R"({"pattern": "plaid", "colors": ["#FFFFFF"]})", "StickerImage.pattern", "unknown pattern 'plaid'"},
    {"NoColours", R"({"pattern": "solid"})", "StickerImage", "needs \"colors\""},
    {"EmptyColours", R"({"pattern": "solid", "colors": []})", "StickerImage.colors", "at least one colour"},
    {"BadColour", R"({"pattern": "solid", "colors": ["#FFFFFF", "red"]})", "StickerImage.colors[1]", "expected a colour"},
    {"ZeroSize", R"({"pattern": "solid", "colors": ["#FFFFFF"], "size": 0})", "StickerImage.size", "size must be 1 to 1024"},
    {"HugeSize", R"({"pattern": "solid", "colors": ["#FFFFFF"], "size": 5000})", "StickerImage.size", "size must be 1 to 1024"},
    {"SizeOfOne", R"({"pattern": "solid", "colors": ["#FFFFFF"], "size": [8]})", "StickerImage.size", "[width, height]"},
    {"ZeroCount", R"({"pattern": "stripes", "colors": ["#FFFFFF"], "count": 0})", "StickerImage.count", "count must be 1 to 64"},
    {"TwoPointedStar", R"({"pattern": "star", "colors": ["#FFFFFF"], "count": 2})", "StickerImage", "at least 3 points"},
    {"TextOffABadge", R"({"pattern": "stripes", "colors": ["#FFFFFF"], "text": "7"})", "StickerImage", "only a badge"},
    {"LongText", R"({"pattern": "badge", "colors": ["#FFFFFF"], "text": "CHAMPIONS"})", "StickerImage.text", "at most 8"},
    {"UnknownKey", R"({"pattern": "solid", "colors": ["#FFFFFF"], "speed": 3})", "StickerImage.speed", "unknown image key"},
};
INSTANTIATE_TEST_SUITE_P(Cases, BadRecipes, ::testing::ValuesIn(kBadRecipes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaterialTexture, AMaterialCarriesAPaintedMainTexture) {
    engine::World world;
    engine::MaterialRef material;
    LoadContext ctx = Where();
    // Stands for a slot in a list, so the nested error below can show that the prefix is kept.
    ctx.field = "materials[0]";
    engine::FieldCodec<engine::MaterialRef>::Read(
        Json::parse(R"({"color": "#FF0000", "texture": {"pattern": "checker", "colors": ["#FFFFFF", "#000000"]}})"), material,
        ctx);
    ASSERT_NE(material->mainTexture(), nullptr);
    // Needs the World above: the texture goes through the same sharing as a lone image, so an
    // equal recipe returns the very same pointer.
    EXPECT_EQ(material->mainTexture(), Read(Json::parse(R"({"pattern": "checker", "colors": ["#FFFFFF", "#000000"]})")));
    EXPECT_EQ(engine::FieldCodec<engine::MaterialRef>::Write(material)["texture"]["pattern"], "checker");
    try {
        engine::FieldCodec<engine::MaterialRef>::Read(Json::parse(R"({"texture": {"pattern": "plaid", "colors": ["#FFFFFF"]}})"),
                                                      material, ctx);
        ADD_FAILURE() << "read without an error";
    } catch (const LoadError& e) {
        // Each level adds its own key: materials[0], then texture, then pattern.
        EXPECT_EQ(e.field, "materials[0].texture.pattern");
    }
}

} // namespace
