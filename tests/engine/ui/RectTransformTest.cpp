/*
 * Checks where RectTransform and Canvas put UI elements on the screen, in pixels with y growing
 * downwards. Two tables drive parameterised tests, one for anchors, pivots and sizes inside a
 * parent, one for canvas scaling on different screens. Separate tests cover an element without a
 * RectTransform, and rotation and scale together with hit testing. Most expectations compare an
 * element's final screen rectangle with numbers worked out by hand.
 */
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {
namespace {

// The parent comes last and has a default, so a row that leaves it out is laid out against the
// full screen.
struct AnchorCase {
    const char* name;
    UiVec2 anchorMin, anchorMax, pivot, position, size;
    UiRect expected; // on a 1280x720 screen, inside a parent covering `parent`
    UiRect parent{0, 0, 1280, 720};
};
// GoogleTest finds this overload through the type's namespace and prints the case name on failure
// instead of the raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

// Size is the anchor span times the parent size, plus `size`. The pivot's place lies between the
// anchors in proportion to the pivot, plus `position`, and the rectangle starts pivot times size
// before it. StretchInsetsTowardsThePivot: 1280 - 20 by 720 - 40 gives 1260 x 680; pivot {0, 1}
// sits at (0, 720), so the top is 720 - 680 = 40.
const AnchorCase kAnchorCases[] = {
    {"StretchFills", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
    {"StretchWithNegativeSizeInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
    {"StretchInsetsTowardsThePivot", {0, 0}, {1, 1}, {0, 1}, {0, 0}, {-20, -40}, {0, 40, 1260, 680}},
    {"TopLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
    {"TopRightCorner", {1, 0}, {1, 0}, {1, 0}, {-10, 20}, {100, 50}, {1170, 20, 100, 50}},
    {"BottomLeftCorner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 650, 100, 50}},
    {"BottomRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1170, 650, 100, 50}},
    {"CentredOnItsPivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
    {"CentredAnchorCornerPivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {640, 360, 200, 100}},
    {"CentredAndOffset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {200, 100}, {570, 270, 200, 100}},
    {"BarAlongTheBottom", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
    {"NestedHalfOfAPlacedParent", {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 150, 200, 100},
     {100, 100, 400, 200}},
    {"NestedCornerOfAPlacedParent", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20}, {450, 280, 50, 20}, {100, 100, 400, 200}},
};

class RectTransformLayout : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectTransformLayout, PlacesTheRectInItsParent) {
    const AnchorCase& c = GetParam();
    SceneObject* parent = Place(MakeCanvas(), "Parent", c.parent);
    auto* rt = world.CreateObject("Child", parent)->AddComponent<engine::RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    rt->Owner()->AddComponent<engine::Image>();
    ExpectRectNear(ScreenRect(rt->Owner()), c.expected);
    // The component's own answer must agree with the one the fixture helper gives for the object.
    ExpectRectNear(rt->ScreenRect(), c.expected);
}

// The case name becomes part of the test name, so it must be unique in the table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RectTransformLayout, ::testing::ValuesIn(kAnchorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, RectWithoutRectTransformFillsItsParent) {
    SceneObject* panel = Place(MakeCanvas(), "Panel", {100, 50, 300, 200});
    SceneObject* label = world.CreateObject("Label", panel);
    label->AddComponent<engine::Text>()->text = "Go";
    label->SetLocalPosition({500, 500, 0}); // the old scene files' positions do not move it
    ExpectRectNear(ScreenRect(label), {100, 50, 300, 200});
}

TEST_F(UiTest, RectRotationTurnsAboutThePivotAndScaleComesFromTheObject) {
    SceneObject* canvas = MakeCanvas();
    auto* rt = world.CreateObject("Needle", canvas)->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {200, 100};
    rt->rotation = 90;
    rt->Owner()->AddComponent<engine::Image>();
    // Anchors and pivot keep their defaults, which centre the rectangle on (640, 360). A quarter
    // turn swaps 200 x 100 into 100 x 200, so it starts at 640 - 50 = 590 and 360 - 100 = 260.
    ExpectRectNear(ScreenRect(rt->Owner()), {590, 260, 100, 200});
    // Inside the turned rectangle, outside the upright one, and the other way round.
    EXPECT_EQ(ui.HitTest(640, 270), rt->Owner());
    EXPECT_EQ(ui.HitTest(560, 360), nullptr);

    rt->rotation = 0;
    rt->Owner()->SetLocalScale({2, 0.5f, 1});
    ExpectRectNear(ScreenRect(rt->Owner()), {440, 335, 400, 50});
    // A zero scale leaves no width to hit, and no inverse to map the point back through, so even
    // the pivot itself must miss.
    rt->Owner()->SetLocalScale({0, 1, 1});
    EXPECT_EQ(ui.HitTest(640, 360), nullptr);
}

struct ScalingCase {
    const char* name;
    int width, height;
    UiVec2 reference;
    UiRect corner; // 200x100 anchored bottom right, 20 in from both edges
    UiRect centre; // 200x100 in the middle
};
void PrintTo(const ScalingCase& c, std::ostream* os) { *os << c.name; }

// The factor is screen height over reference height; width plays no part. TwentyByNinePhone: 1080
// / 720 = 1.5, so 200 x 100 becomes 300 x 150 and the 20 inset becomes 30, which puts the corner
// at 2400 - 30 - 300 = 2070 and 1080 - 30 - 150 = 900.
const ScalingCase kScalingCases[] = {
    {"ReferenceSize", 1280, 720, {1280, 720}, {1060, 600, 200, 100}, {540, 310, 200, 100}},
    {"DoubleSize", 2560, 1440, {1280, 720}, {2120, 1200, 400, 200}, {1080, 620, 400, 200}},
    {"WidePhoneKeepsHeight", 1600, 720, {1280, 720}, {1380, 600, 200, 100}, {700, 310, 200, 100}},
    {"TwentyByNinePhone", 2400, 1080, {1280, 720}, {2070, 900, 300, 150}, {1050, 465, 300, 150}},
    {"OtherReference", 1280, 720, {1920, 1080}, {1133.33f, 640, 133.33f, 66.67f}, {573.33f, 326.67f, 133.33f, 66.67f}},
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScalingCase> {};

TEST_P(CanvasScaling, ScalesToTheScreenHeight) {
    const ScalingCase& c = GetParam();
    ui.SetScreenSize(c.width, c.height);
    SceneObject* canvas = MakeCanvas();
    canvas->GetComponent<engine::Canvas>()->referenceResolution = c.reference;
    auto* corner = world.CreateObject("Corner", canvas)->AddComponent<engine::RectTransform>();
    // With anchors and pivot all on the bottom right corner, the negative offset below moves the
    // element inwards.
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    corner->anchoredPosition = {-20, -20};
    corner->sizeDelta = {200, 100};
    auto* centre = world.CreateObject("Centre", canvas)->AddComponent<engine::RectTransform>();
    centre->sizeDelta = {200, 100};
    ExpectRectNear(ScreenRect(corner->Owner()), c.corner);
    ExpectRectNear(ScreenRect(centre->Owner()), c.centre);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaling, ::testing::ValuesIn(kScalingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace uitest
