/*
 * Places a few widgets, builds the draw list and reads back what would be drawn: the order of
 * commands, their textures and clips, and the corners of their quads. Commands point into the
 * index list, and the indices into the vertices, so each check follows that path. Other tests
 * cover partly filled images, measured by area and bounds, and the lifetime of textures, which the
 * list must keep until it is built again. The last one makes the font atlas grow in the middle of
 * a build and looks for each glyph's pixels where its quad points.
 */
#include "tests/engine/ui/UiTestKit.h"
#include <array>
#include <cmath>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/Utf8.h"

namespace uitest {
namespace {

using engine::UiDrawCommand;
using engine::UiDrawList;

// Area covered by a command's triangles, in screen pixels.
float Area(const UiDrawList& list, const UiDrawCommand& c) {
    float area = 0;
    // Three indices make one triangle, so indexCount has to be a multiple of three.
    for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 3) {
        const auto& a = list.vertices[list.indices[i]];
        const auto& b = list.vertices[list.indices[i + 1]];
        const auto& d = list.vertices[list.indices[i + 2]];
        // Half the cross product of two sides: corners (0,0), (10,0) and (0,10) give 50. fabs
        // makes the winding irrelevant, but triangles that overlap are counted twice.
        area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class UiDrawListTest : public UiTest {};

TEST_F(UiDrawListTest, SmallCanvasDrawsInHierarchyOrderWithTexturesAndClips) {
    // Doubles canvas units in both directions; the pixel values expected below are all twice the
    // numbers given to the widgets.
    ui.SetScreenSize(2560, 1440);
    SceneObject* canvas = MakeCanvas();
    auto* panel = PlaceWidget<engine::Image>(canvas, "Panel", {10, 20, 300, 200});
    panel->color = {0, 0, 1, 0.5f};
    auto* title = PlaceWidget<engine::Text>(panel->Owner(), "Title", {0, 0, 300, 50});
    title->text = "Hız";
    // The mask clips the children of the panel, not the panel, which is why only the title's
    // command is checked for a clip.
    panel->Owner()->AddComponent<engine::Mask>();
    auto picture = std::make_shared<engine::Image2D>(4, 4);
    auto* raw = PlaceWidget<engine::RawImage>(canvas, "Map", {400, 0, 100, 100});
    raw->texture = picture;
    // The right half of the picture: u starts at 0.5 and runs for another 0.5.
    raw->uvRect = {0.5f, 0, 0.5f, 1};

    const UiDrawList& list = ui.BuildDrawList();
    EXPECT_EQ(list.screenWidth, 2560);
    EXPECT_EQ(list.screenHeight, 1440);
    ASSERT_EQ(list.commands.size(), 3u);
    // The panel: one plain quad at twice its reference size, unclipped.
    const UiDrawCommand& face = list.commands[0];
    EXPECT_EQ(face.texture, nullptr);
    EXPECT_EQ(face.indexCount, 6u);
    const auto& v = list.vertices;
    // Vertices 0 and 2 are opposite corners. The panel starts at (10, 20) and ends at (310, 220),
    // which doubles to (20, 40) and (620, 440).
    EXPECT_EQ((std::array<float, 4>{v[0].x, v[0].y, v[2].x, v[2].y}), (std::array<float, 4>{20, 40, 620, 440}));
    EXPECT_EQ(v[0].color, (engine::Color{0, 0, 1, 0.5f}));
    // The title: three glyph quads from the font atlas, clipped to the panel.
    const UiDrawCommand& text = list.commands[1];
    EXPECT_EQ(text.texture, ui.Fonts().Texture());
    EXPECT_EQ(text.indexCount, 18u);
    EXPECT_EQ((std::array<float, 4>{text.clip.x, text.clip.y, text.clip.width, text.clip.height}),
              (std::array<float, 4>{20, 40, 600, 400}));
    for (uint32_t i = text.firstIndex; i < text.firstIndex + text.indexCount; ++i) {
        const auto& g = v[list.indices[i]];
        // The title's own box is 300 by 50 units, so its glyphs must stay within x 20 to 620 and y
        // 40 to 140, tighter than the panel's clip.
        EXPECT_TRUE(g.x >= 20 && g.x <= 620 && g.y >= 40 && g.y <= 140) << g.x << "," << g.y;
        EXPECT_TRUE(g.u >= 0 && g.u <= 1 && g.v >= 0 && g.v <= 1);
    }
    // The raw image: its own texture and the part of it asked for.
    const UiDrawCommand& map = list.commands[2];
    EXPECT_EQ(map.texture, picture.get());
    // The first index leads to the top left corner: x 400 doubled is 800, and u is where uvRect
    // starts.
    const auto& corner = v[list.indices[map.firstIndex]];
    EXPECT_EQ((std::array<float, 4>{corner.x, corner.y, corner.u, corner.v}), (std::array<float, 4>{800, 0, 0.5f, 0}));
}

TEST_F(UiDrawListTest, MaskCanHideItsOwnGraphicAndTheListKeepsTexturesAlive) {
    SceneObject* canvas = MakeCanvas();
    auto* window = PlaceWidget<engine::Image>(canvas, "Window", {0, 0, 100, 100});
    window->Owner()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* content = PlaceWidget<engine::Image>(window->Owner(), "Content", {0, 0, 100, 100});
    content->sprite = std::make_shared<engine::Image2D>(2, 2);
    const UiDrawList& list = ui.BuildDrawList();
    // With the mask's own image hidden, only the content is left to draw.
    ASSERT_EQ(list.commands.size(), 1u);
    const engine::Image2D* texture = list.commands[0].texture;
    EXPECT_EQ(texture, content->sprite.get());
    // Watches the image without owning it, so it tells whether anyone else still does.
    std::weak_ptr<engine::Image2D> watch = content->sprite;
    content->sprite.reset(); // the widget lets go before the renderer has drawn
    EXPECT_FALSE(watch.expired());
    // Building again lets go of what the previous list held. As the widget no longer has the
    // sprite, this frees it, and the texture pointer read above may not be used from here on.
    ui.BuildDrawList();
    EXPECT_TRUE(watch.expired());
}

// One way of filling the image and what should be left of it. Area and bounds are both needed: a
// wedge on the wrong side has the right area, and a wrong shape can have the right bounds.
struct FillCase {
    const char* name;
    engine::ImageFill method;
    float amount;
    int origin;
    float areaShare;
    UiRect bounds; // of what is drawn, on a 200x100 image at (100, 100)
};
// GoogleTest finds this by its name and argument types, and prints the case name instead of the
// raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

// What origin means depends on the method: 0 is left, bottom or top, and 1 is right, top or right,
// for horizontal, vertical and radial. Screen y runs down, so 0.3 from the bottom of an image
// between 100 and 200 starts at 170. Radial fills turn clockwise about the centre (200, 150): a
// quarter from the top is the upper right part, half from the right is the lower half.
const FillCase kFillCases[] = {
    {"HorizontalFromLeft", engine::ImageFill::Horizontal, 0.25f, 0, 0.25f, {100, 100, 50, 100}},
    {"HorizontalFromRight", engine::ImageFill::Horizontal, 0.25f, 1, 0.25f, {250, 100, 50, 100}},
    {"VerticalFromBottom", engine::ImageFill::Vertical, 0.3f, 0, 0.3f, {100, 170, 200, 30}},
    {"VerticalFromTop", engine::ImageFill::Vertical, 0.3f, 1, 0.3f, {100, 100, 200, 30}},
    {"RadialQuarterFromTop", engine::ImageFill::Radial, 0.25f, 0, 0.25f, {200, 100, 100, 50}},
    {"RadialHalfFromRight", engine::ImageFill::Radial, 0.5f, 1, 0.5f, {100, 150, 200, 50}},
    {"RadialThreeQuarters", engine::ImageFill::Radial, 0.75f, 0, 0.75f, {100, 100, 200, 100}},
    {"Full", engine::ImageFill::Radial, 1, 0, 1, {100, 100, 200, 100}},
    {"Empty", engine::ImageFill::Horizontal, 0, 0, 0, {}},
};

class UiDrawListFill : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiDrawListFill, CoversItsShareOfTheImage) {
    const FillCase& c = GetParam();
    auto* image = PlaceWidget<engine::Image>(MakeCanvas(), "Gauge", {100, 100, 200, 100});
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    image->fillOrigin = c.origin;
    const UiDrawList& list = ui.BuildDrawList();
    float area = 0;
    // Starts inside out, so that the first vertex sets both corners.
    UiVec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const UiDrawCommand& cmd : list.commands) area += Area(list, cmd);
    for (const auto& v : list.vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        // Texture coordinates follow the geometry, so a sprite is cut, not squeezed.
        EXPECT_NEAR(v.u, (v.x - 100) / 200, 1e-4);
        EXPECT_NEAR(v.v, (v.y - 100) / 100, 1e-4);
    }
    // Share of the 20000 square pixels of the image: a quarter has to cover 5000, give or take
    // half a pixel.
    EXPECT_NEAR(area, c.areaShare * 200 * 100, 0.5);
    // The empty case has nothing to bound, and its row gives no rectangle.
    if (c.areaShare > 0) ExpectRectNear(UiRect::FromMinMax(lo, hi), c.bounds);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiDrawListFill, ::testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDrawListTest, GlyphsRasteriseAtScreenSizeAndSurviveTheAtlasGrowing) {
    ui.SetScreenSize(2560, 1440);
    auto* text = PlaceWidget<engine::Text>(MakeCanvas(), "Many", {0, 0, 1280, 720});
    text->fontSize = 40;
    // 318 code points in a row, so that many different glyphs are needed within a single build.
    for (uint32_t cp = 0x41; cp < 0x17F; ++cp) engine::utf8::Append(text->text, cp);
    const UiDrawList& list = ui.BuildDrawList();
    // The atlas had to grow while this list was built; every quad must point at the final
    // place of its glyph: a letter's pixels sit inside the quad's texture rectangle.
    const engine::Image2D& atlas = ui.Fonts().Image();
    EXPECT_GT(atlas.width, 256);
    // The text is the only widget, so the vertices are glyph quads of four, with the top left
    // corner first and the bottom right one third.
    for (size_t q = 0; q + 3 < list.vertices.size(); q += 4) {
        const auto& tl = list.vertices[q];
        const auto& br = list.vertices[q + 2];
        // Adds up the alpha of the atlas pixels under the quad. A quad left pointing at a glyph's
        // old place could find nothing there.
        int ink = 0;
        for (int y = int(tl.v * atlas.height); y < int(br.v * atlas.height); ++y)
            for (int x = int(tl.u * atlas.width); x < int(br.u * atlas.width); ++x) ink += atlas.Pixel(x, y)[3];
        EXPECT_GT(ink, 0) << "quad " << q / 4 << " shows an empty part of the atlas";
        // 40 px text on a doubled canvas is rasterised at 80 px: quads are at most that tall.
        EXPECT_LE(br.y - tl.y, 80 * 1.3f);
        // Pixels across divided by the share of the atlas across gives the atlas width when texels
        // and pixels match: 40 pixels over 40/512 of the texture is 512.
        EXPECT_NEAR((br.x - tl.x) / (br.u - tl.u), float(atlas.width), 1.0f) << "texels are not one per pixel";
    }
}

} // namespace
} // namespace uitest
