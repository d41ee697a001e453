/*
 * Checks slider and toggle values, the parts that display them and the bindings they call. A table
 * of cases tests the slider's clamping through SetValue alone. The other slider tests press, drag
 * or scroll on a track laid out at known pixels, so each expected value follows from the pointer
 * position, and the probe records what was passed on.
 */
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {
namespace {

// set goes into SetValue; expected is the value read back, and normalized is its place between
// minValue (0) and maxValue (1).
struct ClampCase {
    const char* name;
    float minValue, maxValue;
    bool wholeNumbers;
    float set, expected, normalized;
};
// gtest finds this by argument-dependent lookup, so it has to stay in ClampCase's namespace.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

// normalized is (value - minValue) / (maxValue - minValue), which also holds for a reversed range:
// (7.5 - 10) / (0 - 10) = 0.25. An empty range would divide by zero there, so 0 is expected
// instead.
const ClampCase kClampCases[] = {
    {"InRange", 0, 10, false, 2.5f, 2.5f, 0.25f},
    {"BelowMinimum", 0, 10, false, -3, 0, 0},
    {"AboveMaximum", 0, 10, false, 12, 10, 1},
    {"WholeNumbersRound", 0, 10, true, 2.6f, 3, 0.3f},
    {"WholeNumbersClampFirst", 0, 10, true, 10.4f, 10, 1},
    {"ReversedRange", 10, 0, false, 12, 10, 0},
    {"ReversedRangeInside", 10, 0, false, 7.5f, 7.5f, 0.25f},
    {"EmptyRange", 5, 5, false, 7, 5, 0},
};

class UiSliderClamp : public UiTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(UiSliderClamp, KeepsTheValueInRange) {
    const ClampCase& c = GetParam();
    auto* slider = world.CreateObject("Volume")->AddComponent<engine::Slider>();
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->wholeNumbers = c.wholeNumbers;
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.normalized);
}

// name becomes part of the test's name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, UiSliderClamp, ::testing::ValuesIn(kClampCases),
                         [](const auto& info) { return std::string(info.param.name); });

class UiSlider : public UiTest {
protected:
    // A 200-wide track from x 100 to 300 with a 20-wide handle and a fill.
    void SetUp() override {
        probe = Probe();
        canvas = MakeCanvas();
        slider = PlaceWidget<engine::Slider>(canvas, "Volume", {100, 100, 200, 40});
        slider->maxValue = 10;
        slider->onValueChanged.push_back(Call(*probe, "TakeNumber"));
        fill = world.CreateObject("Fill", slider->Owner())->AddComponent<engine::RectTransform>();
        fill->Stretch();
        fill->Owner()->AddComponent<engine::Image>();
        handle = world.CreateObject("Handle", slider->Owner())->AddComponent<engine::RectTransform>();
        // Both anchors share x, so sizeDelta alone gives the width of 20; in y they span the
        // track, and the 0 keeps its height of 40.
        handle->anchorMin = {0, 0};
        handle->anchorMax = {0, 1};
        handle->sizeDelta = {20, 0};
        handle->Owner()->AddComponent<engine::Image>();
        slider->fillRect = fill->Owner();
        slider->handleRect = handle->Owner();
        Frame();
    }
    // Presses at the first x, moves through the rest with a frame for each, then releases at the
    // last. xs must not be empty, because xs.end()[-1] reads its last element.
    void Drag(std::initializer_list<float> xs) {
        bool first = true;
        for (float x : xs) {
            if (first) input.QueueTouch(0, true, x, 120);
            else input.QueueTouchMove(0, x, 120);
            first = false;
            Frame();
        }
        input.QueueTouch(0, false, xs.end()[-1], 120);
        Frame();
    }
    UiProbe* probe = nullptr;
    SceneObject* canvas = nullptr;
    engine::Slider* slider = nullptr;
    engine::RectTransform* fill = nullptr;
    engine::RectTransform* handle = nullptr;
};

TEST_F(UiSlider, PressOnTheTrackJumpsAndDraggingFollowsClamped) {
    Drag({150});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // 20 pixels make one unit, so x 150 is the value 2.5 already and this press records nothing;
    // 250 gives 7.5, and 400, past the end, gives 10.
    Drag({150, 250, 400});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    Drag({250, 20});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // Every change reached the binding with the new value, nothing more.
    EXPECT_EQ(probe->numbers, (std::vector<float>{2.5f, 7.5f, 10, 7.5f, 0}));
}

TEST_F(UiSlider, GrabbingTheHandleKeepsWhereItWasTouched) {
    slider->SetValue(5);
    Frame();
    ExpectRectNear(ScreenRect(handle->Owner()), {190, 100, 20, 40});
    Drag({205, 245}); // 5 px right of the handle's middle, then 40 further
    // 40 of 200 pixels are 2 units on top of 5. Centring the handle on the finger at 245 would
    // have given 7.25.
    EXPECT_FLOAT_EQ(slider->value(), 7);
    ExpectRectNear(ScreenRect(fill->Owner()), {100, 100, 140, 40});
}

TEST_F(UiSlider, VerticalSliderRunsBottomToTop) {
    slider->direction = engine::SliderDirection::BottomToTop;
    slider->Owner()->GetComponent<engine::RectTransform>()->sizeDelta = {40, 200};
    slider->fillRect = nullptr;
    slider->handleRect = nullptr;
    // The track now spans y 100 to 300, so 250 lies 50 of 200 pixels above its bottom.
    input.QueueTouch(0, true, 120, 250); // a quarter of the way up
    input.QueueTouch(0, false, 120, 250);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
}

TEST_F(UiSlider, WheelOverItStepsATenthOrOneWholeNumber) {
    input.QueuePointerMove(200, 120);
    input.QueueScroll(2);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 2);
    slider->wholeNumbers = true;
    input.QueueScroll(-1);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 1);
    input.QueuePointerMove(800, 500); // off the slider: the wheel is the game's
    input.QueueScroll(3);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(UiSlider, NotInteractableIgnoresDrags) {
    slider->interactable = false;
    Drag({150, 250});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(probe->numbers.empty());
}

class UiToggle : public UiTest {};

TEST_F(UiToggle, TapFlipsItShowsTheCheckMarkAndPassesTheState) {
    UiProbe* probe = Probe();
    auto* toggle = PlaceWidget<engine::Toggle>(MakeCanvas(), "Sound", {100, 100, 60, 60});
    SceneObject* check = world.CreateObject("Check", toggle->Owner());
    check->AddComponent<engine::Image>();
    toggle->graphic = check;
    toggle->onValueChanged.push_back(Call(*probe, "TakeFlag"));
    Frame();
    EXPECT_FALSE(check->activeSelf());
    EXPECT_TRUE(Tap(130, 130));
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(check->activeSelf());
    // Tapping the check mark itself reaches the toggle too.
    EXPECT_TRUE(Tap(130, 130));
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(check->activeSelf());
    EXPECT_EQ(probe->flags, (std::vector<bool>{true, false}));
    toggle->isOn = true; // set straight from code
    // After a tap the check mark was right at once; after a direct write to isOn it is checked
    // once a frame has run.
    Frame();
    EXPECT_TRUE(check->activeSelf());
}

} // namespace
} // namespace uitest
