/*
 * Asks HitTest which object is under a screen point and compares it with the one drawn on top
 * there. The fixture sets up two overlapping images; the tests add children, masks and further
 * canvases, or switch things off, and ask again at once, with no layout call in between. Points
 * are chosen inside the overlap, in just one of the rectangles, or right at an edge. The last test
 * covers objects that have no canvas above them.
 */
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {
namespace {

class UiHitTest : public UiTest {
protected:
    // Two overlapping images, Below first in the hierarchy, Above after it in a plain group.
    void SetUp() override {
        canvas = MakeCanvas();
        // Below spans 100 to 300 and Above 150 to 350 in both directions. So (200, 200) is in
        // both, (120, 120) only in Below and (320, 320) only in Above.
        below = PlaceWidget<engine::Image>(canvas, "Below", {100, 100, 200, 200});
        above = PlaceWidget<engine::Image>(world.CreateObject("Group", canvas), "Above", {150, 150, 200, 200});
    }
    SceneObject* canvas = nullptr;
    engine::Image* below = nullptr;
    engine::Image* above = nullptr;
};

TEST_F(UiHitTest, LaterInTheHierarchyIsOnTopAndChildrenAboveTheirParent) {
    EXPECT_EQ(ui.HitTest(200, 200), above->Owner());
    EXPECT_EQ(ui.HitTest(120, 120), below->Owner());
    EXPECT_EQ(ui.HitTest(320, 320), above->Owner());
    EXPECT_EQ(ui.HitTest(99, 120), nullptr);
    // A child of Below still draws before Above, so Above keeps the overlap.
    auto* child = PlaceWidget<engine::Image>(below->Owner(), "Child", {0, 0, 200, 200});
    EXPECT_EQ(ui.HitTest(200, 200), above->Owner());
    // The child has the same rectangle as Below and takes its place wherever Above does not reach.
    EXPECT_EQ(ui.HitTest(120, 120), child->Owner());
}

TEST_F(UiHitTest, RectEdgesBelongToOneSideOnly) {
    auto* left = PlaceWidget<engine::Image>(canvas, "Left", {400, 0, 100, 100});
    auto* right = PlaceWidget<engine::Image>(canvas, "Right", {500, 0, 100, 100});
    // The left edge belongs to a rectangle and the right edge does not. At x = 500, where Left
    // ends and Right begins, exactly one of them answers, and at 600 neither does.
    EXPECT_EQ(ui.HitTest(500, 50), right->Owner());
    EXPECT_EQ(ui.HitTest(499.9f, 50), left->Owner());
    EXPECT_EQ(ui.HitTest(600, 50), nullptr);
}

// A way to take Above out of hit testing. The lambdas in the table capture nothing, so they fit a
// plain function pointer.
struct PassThroughCase {
    const char* name;
    void (*hide)(engine::Image& above);
};
void PrintTo(const PassThroughCase& c, std::ostream* os) { *os << c.name; }

// Takes over SetUp from UiHitTest, so each case starts with the same two images.
class UiHitTestPassThrough : public UiHitTest, public ::testing::WithParamInterface<PassThroughCase> {};

const PassThroughCase kPassThroughCases[] = {
    {"Disabled", [](engine::Image& i) { i.SetEnabled(false); }},
    {"Inactive", [](engine::Image& i) { i.Owner()->SetActive(false); }},
    {"ParentInactive", [](engine::Image& i) { i.Owner()->Parent()->SetActive(false); }},
    {"NotARaycastTarget", [](engine::Image& i) { i.raycastTarget = false; }},
};

TEST_P(UiHitTestPassThrough, PointerReachesWhatIsBelow) {
    // Whether the component, its object, the parent group or only raycastTarget is switched off,
    // the same point must now fall through to Below.
    GetParam().hide(*above);
    EXPECT_EQ(ui.HitTest(200, 200), below->Owner());
}

INSTANTIATE_TEST_SUITE_P(Cases, UiHitTestPassThrough, ::testing::ValuesIn(kPassThroughCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiHitTest, ButtonWithoutGraphicStillTakesItsRect) {
    auto* button = PlaceWidget<engine::Button>(canvas, "Bare", {600, 100, 100, 50});
    EXPECT_EQ(ui.HitTest(650, 125), button->Owner());
    button->interactable = false; // greyed out but still there: it blocks
    EXPECT_EQ(ui.HitTest(650, 125), button->Owner());
}

TEST_F(UiHitTest, HigherSortOrderCanvasIsOnTopWhateverItsPlace) {
    // The popup comes earlier in the hierarchy than Later but has the higher order. Both images
    // cover the whole canvas, so position cannot decide between them.
    SceneObject* popup = MakeCanvas("Popup", 5);
    SceneObject* later = MakeCanvas("Later", 0);
    auto* popupImage = PlaceWidget<engine::Image>(popup, "Dialog", {0, 0, 1280, 720});
    PlaceWidget<engine::Image>(later, "Cover", {0, 0, 1280, 720});
    EXPECT_EQ(ui.HitTest(200, 200), popupImage->Owner());
    // Written straight to the field; the next hit test must already use it. At -1 the popup drops
    // below Later, which has 0.
    popup->GetComponent<engine::Canvas>()->sortOrder = -1;
    EXPECT_EQ(ui.HitTest(200, 200)->Name(), "Cover");
    // A disabled canvas is not laid out at all.
    later->GetComponent<engine::Canvas>()->SetEnabled(false);
    // With Later gone the fixture's canvas is next, and the popup at -1 stays beneath it.
    EXPECT_EQ(ui.HitTest(200, 200), above->Owner());
}

TEST_F(UiHitTest, MaskClipsItsChildrenForPointers) {
    // Has no graphic of its own and spans x 500 to 700 and y 100 to 200. Content is 400 tall, so
    // it reaches far below that.
    SceneObject* viewport = Place(canvas, "Viewport", {500, 100, 200, 100});
    viewport->AddComponent<engine::Mask>();
    auto* content = PlaceWidget<engine::Image>(viewport, "Content", {0, 0, 200, 400});
    EXPECT_EQ(ui.HitTest(600, 150), content->Owner());
    EXPECT_EQ(ui.HitTest(600, 250), nullptr); // content is there, but outside the mask
    // Nested masks clip to what both leave.
    SceneObject* inner = Place(content->Owner(), "Inner", {100, 0, 200, 50});
    inner->AddComponent<engine::Mask>();
    auto* deep = PlaceWidget<engine::Image>(inner, "Deep", {0, 0, 400, 400});
    // Inner spans x 600 to 800 and y 100 to 150, of which the viewport leaves x 600 to 700. (650,
    // 120) is in both. (650, 170) is below Inner and finds Content, and (750, 120) is in Inner but
    // cut off by the viewport.
    EXPECT_EQ(ui.HitTest(650, 120), deep->Owner());
    EXPECT_EQ(ui.HitTest(650, 170), content->Owner());
    EXPECT_EQ(ui.HitTest(750, 120), nullptr);
    // A disabled mask no longer clips, so the point that found nothing before now reaches Content.
    viewport->GetComponent<engine::Mask>()->SetEnabled(false);
    EXPECT_EQ(ui.HitTest(600, 250), content->Owner());
}

TEST_F(UiHitTest, TreesWithoutACanvasAreLaidOutOnADefaultOne) {
    SceneObject* legacy = world.CreateObject("OldCanvas");
    auto* label = world.CreateObject("Title", legacy)->AddComponent<engine::Text>();
    ui.SetScreenSize(2560, 1440);
    // Neither the label nor its parent has a rectangle or a canvas, and the label fills the
    // screen.
    ExpectRectNear(ScreenRect(label->Owner()), {0, 0, 2560, 1440});
    // A real canvas inside such a tree still lays itself out, sort order and all.
    SceneObject* hud = world.CreateObject("Hud", legacy);
    hud->AddComponent<engine::Canvas>()->sortOrder = -1;
    auto* gauge = PlaceWidget<engine::Image>(hud, "Gauge", {0, 0, 100, 100});
    // 100 units on a screen of twice the size are 200 pixels.
    ExpectRectNear(ScreenRect(gauge->Owner()), {0, 0, 200, 200});
    // The point is inside both, and the order of -1 puts the gauge beneath the label, although it
    // comes later in the tree.
    EXPECT_EQ(ui.HitTest(50, 50), label->Owner());
}

} // namespace
} // namespace uitest
