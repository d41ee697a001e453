/*
 * Changes one thing in a settled UI and checks that drawing, hit testing and screen rectangles
 * follow at once. Picture() gathers all three; a picture taken after the change must equal one
 * taken after ui.Layout() has laid everything out again. Each change in the table runs twice, once
 * between frames and once from the frame hook of UiChanger. The last test looks at the cost
 * instead, and counts how many nodes are placed when nothing or only one panel changed.
 */
#include "tests/engine/ui/UiTestKit.h"

#include <functional>
#include <memory>
#include <tuple>

namespace uitest {
namespace {

// Applies a change to the UI from its frame hook, as game code does between input and drawing.
class UiChanger : public engine::Behaviour {
public:
    std::function<void()> change;
    void OnFrame() override {
        if (change) change();
        // Runs once: cleared after the call, so later frames leave the UI alone and the function
        // is not destroyed while it runs.
        change = nullptr;
    }
};

// What the player sees and can touch: the draw list, what a grid of pointers hits, and where
// each object is on the screen.
struct UiPicture {
    // Eight numbers for each vertex: position, texture coordinates and colour.
    std::vector<float> drawn;
    // Compared by address only, so a new image of the same size still counts as a difference.
    std::vector<const engine::Image2D*> textures;
    std::vector<SceneObject*> hits;
    std::vector<float> rects;
    // Compares the members one after another; lists of different lengths are unequal too, so an
    // added object or quad is noticed.
    bool operator==(const UiPicture&) const = default;
};

// A canvas with a panel holding a label, a fill bar, a slider, a toggle and a second canvas,
// each change of the table below made to one of them.
class UiLayoutUpdate : public UiTest {
public:
    using UiTest::ui;
    using UiTest::world;

    void SetUp() override {
        canvas = MakeCanvas();
        panel = PlaceWidget<engine::Image>(canvas, "Panel", {100, 100, 400, 300});
        label = PlaceWidget<engine::Text>(panel->Owner(), "Label", {10, 10, 300, 60});
        label->text = "SPEED";
        bar = PlaceWidget<engine::Image>(panel->Owner(), "Bar", {10, 100, 300, 40});
        bar->fillMethod = engine::ImageFill::Horizontal;
        bar->fillAmount = 0.5f;
        slider = PlaceWidget<engine::Slider>(canvas, "Slider", {600, 100, 400, 40});
        auto* fill = PlaceWidget<engine::Image>(slider->Owner(), "Fill", {0, 0, 0, 40});
        fill->Owner()->GetComponent<engine::RectTransform>()->anchorMax = {0, 1};
        slider->fillRect = fill->Owner();
        toggle = PlaceWidget<engine::Toggle>(canvas, "Toggle", {600, 300, 60, 60});
        auto* check = PlaceWidget<engine::Image>(toggle->Owner(), "Check", {10, 10, 40, 40});
        toggle->graphic = check->Owner();
        // Makes the panel clip its label and bar, so changes to the panel also have to reach their
        // clip.
        panel->Owner()->AddComponent<engine::Mask>();
        map = PlaceWidget<engine::RawImage>(canvas, "Map", {1050, 100, 100, 100});
        map->texture = std::make_shared<engine::Image2D>(2, 2);
        popup = MakeCanvas("Popup", 1);
        cover = PlaceWidget<engine::Image>(popup, "Cover", {800, 500, 200, 100});
        changer = world.CreateObject("Changer")->AddComponent<UiChanger>();
        // Settles the first layout, so that a test starts from a UI with nothing left to update.
        Frame();
    }

    engine::RectTransform& Rect(engine::Component* c) { return *c->Owner()->GetComponent<engine::RectTransform>(); }

    // The order matters little to the result but not to what is tested: the draw list comes first,
    // so it is the first to meet a pending change.
    UiPicture Picture() {
        UiPicture p;
        const engine::UiDrawList& list = ui.BuildDrawList();
        for (const engine::UiVertex& v : list.vertices)
            p.drawn.insert(p.drawn.end(), {v.x, v.y, v.u, v.v, v.color.r, v.color.g, v.color.b, v.color.a});
        for (const engine::UiDrawCommand& c : list.commands) p.textures.push_back(c.texture);
        // A pointer every 25 pixels: 29 rows of 51 points, 1479 hit tests in all. A change that
        // only moves an edge between two points shows in the other lists, not here.
        for (float y = 5; y < 720; y += 25)
            for (float x = 5; x < 1280; x += 25) p.hits.push_back(ui.HitTest(x, y));
        world.VisitObjects([&](SceneObject& o) {
            // An object without a screen rectangle gets four times -1, so it keeps its place in
            // the list and hiding it shows as a difference.
            const std::optional<UiRect> r = ui.ScreenRectOf(o);
            p.rects.insert(p.rects.end(), {r ? r->x : -1, r ? r->y : -1, r ? r->width : -1, r ? r->height : -1});
        });
        return p;
    }

    SceneObject* canvas = nullptr;
    SceneObject* popup = nullptr;
    engine::Image* panel = nullptr;
    engine::Text* label = nullptr;
    engine::Image* bar = nullptr;
    engine::Slider* slider = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Image* cover = nullptr;
    engine::RawImage* map = nullptr;
    UiChanger* changer = nullptr;
};

struct ChangeCase {
    const char* name;
    // Takes the fixture as an argument, because the table exists before any test object does.
    std::function<void(UiLayoutUpdate&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

// Each change is made between frames, or from a behaviour's frame hook.
class UiLayoutUpdateCases : public UiLayoutUpdate, public ::testing::WithParamInterface<std::tuple<ChangeCase, bool>> {};

// Each entry must alter the picture, or the test rejects it. Some show in one part only:
// RaycastTargetOff in the hits, RawImageTexture in the texture addresses. TextSameLength swaps one
// letter, which comparing lengths would miss. The functions reach ui and world from outside the
// class, which is why the fixture makes both public.
const ChangeCase kChanges[] = {
    {"AnchoredPosition", [](UiLayoutUpdate& t) { t.Rect(t.panel).anchoredPosition.x += 50; }},
    {"SizeDelta", [](UiLayoutUpdate& t) { t.Rect(t.panel).sizeDelta = {200, 80}; }},
    {"Anchors", [](UiLayoutUpdate& t) { t.Rect(t.label).anchorMax = {1, 0}; }},
    {"Pivot", [](UiLayoutUpdate& t) { t.Rect(t.cover).pivot = {1, 1}; }},
    {"Rotation", [](UiLayoutUpdate& t) { t.Rect(t.panel).rotation = 30; }},
    {"Scale", [](UiLayoutUpdate& t) { t.panel->Owner()->SetLocalScale({0.5f, 2, 1}); }},
    {"TextContent", [](UiLayoutUpdate& t) { t.label->text = "SPEEDS"; }},
    {"TextSameLength", [](UiLayoutUpdate& t) { t.label->text = "SPEAD"; }},
    {"FontSize", [](UiLayoutUpdate& t) { t.label->fontSize = 40; }},
    {"Alignment", [](UiLayoutUpdate& t) { t.label->alignment = engine::TextAlignment::UpperLeft; }},
    {"Sprite", [](UiLayoutUpdate& t) { t.panel->sprite = std::make_shared<engine::Image2D>(2, 2); }},
    {"Colour", [](UiLayoutUpdate& t) { t.panel->color = {1, 0, 0, 0.5f}; }},
    {"TextColour", [](UiLayoutUpdate& t) { t.label->color = {0, 0, 0, 1}; }},
    {"RawImageTexture", [](UiLayoutUpdate& t) { t.map->texture = std::make_shared<engine::Image2D>(2, 2); }},
    {"RawImageUv", [](UiLayoutUpdate& t) { t.map->uvRect = {0, 0, 0.5f, 0.5f}; }},
    {"MaskGraphicHidden", [](UiLayoutUpdate& t) { t.panel->Owner()->GetComponent<engine::Mask>()->showMaskGraphic = false; }},
    {"FillAmount", [](UiLayoutUpdate& t) { t.bar->fillAmount = 0.8f; }},
    {"ObjectHidden", [](UiLayoutUpdate& t) { t.panel->Owner()->SetActive(false); }},
    {"GraphicDisabled", [](UiLayoutUpdate& t) { t.cover->SetEnabled(false); }},
    {"RaycastTargetOff", [](UiLayoutUpdate& t) { t.cover->raycastTarget = false; }},
    {"Reparented", [](UiLayoutUpdate& t) { t.label->Owner()->SetParent(t.canvas); }},
    {"MovedToAnotherCanvas", [](UiLayoutUpdate& t) { t.bar->Owner()->SetParent(t.popup); }},
    {"ChildAdded", [](UiLayoutUpdate& t) {
         SceneObject* o = t.world.CreateObject("Badge", t.panel->Owner());
         o->AddComponent<engine::Image>();
     }},
    {"RectTransformAdded", [](UiLayoutUpdate& t) {
         SceneObject* o = t.world.CreateObject("Plain", t.panel->Owner());
         o->AddComponent<engine::Image>();
         // Without this build the object would never have been laid out in its first form, and the
         // case would be a plain ChildAdded.
         t.ui.BuildDrawList(); // laid out filling the panel first
         auto* rt = o->AddComponent<engine::RectTransform>();
         rt->sizeDelta = {20, 20};
     }},
    {"CanvasAdded", [](UiLayoutUpdate& t) {
         SceneObject* o = t.world.CreateObject("Toast");
         // Above the popup, which has order 1.
         o->AddComponent<engine::Canvas>()->sortOrder = 2;
         o->AddComponent<engine::Image>()->color = {0, 1, 0, 0.25f};
     }},
    {"CanvasHidden", [](UiLayoutUpdate& t) { t.popup->SetActive(false); }},
    {"CanvasReference", [](UiLayoutUpdate& t) {
         t.popup->GetComponent<engine::Canvas>()->referenceResolution = {1920, 1080};
     }},
    {"CanvasOrder", [](UiLayoutUpdate& t) {
         t.popup->GetComponent<engine::Canvas>()->sortOrder = -1;
         t.Rect(t.cover).anchoredPosition = {150, 150};
     }},
    {"ScreenSize", [](UiLayoutUpdate& t) { t.ui.SetScreenSize(1920, 1080); }},
    {"SliderValue", [](UiLayoutUpdate& t) { t.slider->SetValue(0.75f); }},
    {"SliderDirection", [](UiLayoutUpdate& t) {
         // A quarter shows the direction, as the filled part sits at one end or the other.
         t.slider->SetValue(0.25f);
         // Takes in the new value first, so that the direction is the only change left to notice.
         t.ui.BuildDrawList();
         t.slider->direction = engine::SliderDirection::RightToLeft;
     }},
    {"ToggleField", [](UiLayoutUpdate& t) { t.toggle->isOn = true; }},
    {"ButtonDisabled", [](UiLayoutUpdate& t) {
         // Code can still set isOn on a toggle that takes no input, and the check mark has to
         // follow.
         t.toggle->interactable = false;
         t.toggle->isOn = true;
     }},
};

// Every kind of change shows in the very next draw list, hit test and screen rect, exactly as
// laying the whole UI out again would show it; made from a behaviour's frame hook, it shows in
// that frame's draw list.
TEST_P(UiLayoutUpdateCases, ShowsAtOnceAsAFullLayoutWould) {
    const auto& [change, duringFrame] = GetParam();
    // Also brings the layout up to date, so the change is made to a UI that has already been
    // drawn.
    const UiPicture before = Picture();
    if (duringFrame) {
        // The hook gets its own copy of the function, and runs it within the Frame() below.
        changer->change = [this, apply = change.change] { apply(*this); };
        Frame();
    } else {
        change.change(*this);
    }
    // Has to be taken before ui.Layout(), which would hide whatever the update had missed.
    const UiPicture updated = Picture();
    ui.Layout();
    const UiPicture fresh = Picture();
    // Without this, a change that had no effect would pass, as both later pictures would be equal
    // anyway.
    EXPECT_NE(updated, before) << "the change made no difference to the picture";
    EXPECT_TRUE(updated == fresh) << "the updated layout differs from a fresh one";
}

INSTANTIATE_TEST_SUITE_P(Cases, UiLayoutUpdateCases, ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as PivotBetweenFrames and PivotDuringAFrame; the
                             // case names must differ from each other for these to be unique.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "DuringAFrame" : "BetweenFrames");
                         });

TEST_F(UiLayoutUpdate, UnchangedFramesPlaceNothingAndAChangePlacesOnlyItsSubtree) {
    // A running total, so the checks below look at how far it has moved since SetUp.
    const uint64_t settled = ui.NodesPlaced();
    for (int i = 0; i < 5; ++i) Frame();
    // Building the list and the many hit tests may not place anything either.
    Picture();
    EXPECT_EQ(ui.NodesPlaced(), settled);

    // The panel and its two children; the slider, the toggle and the popup stay put.
    Rect(panel).anchoredPosition.y += 10;
    Frame();
    Picture();
    // Three for the frame and the picture together: what the frame has placed is not placed again
    // when it is read.
    EXPECT_EQ(ui.NodesPlaced(), settled + 3);
}

} // namespace
} // namespace uitest
