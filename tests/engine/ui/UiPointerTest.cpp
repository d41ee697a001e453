/*
 * Feeds queued mouse and touch events, and taps made from code, to a small UI and checks which
 * widget or behaviour responds. Events queued on input are handled in order by the next Frame(),
 * whereas ui.Tap acts before it returns. A UiProbe collects the results: button bindings call it
 * through reflection, while pointer hooks reach it when it sits on the object that was hit. The
 * registration of UiProbe here also serves the other UI tests that bind to it.
 */
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {

// A UiBinding names its method as text, so a probe method must be listed here before a binding can
// call it. The pointer hooks are virtual overrides and need no entry.
REFLECT_TYPE(UiProbe) {
    METHOD(Clicked);
    METHOD(TakeNumber);
    METHOD(TakeFlag);
    METHOD(TakeText);
}

namespace {

// Play covers x 100 to 300 and y 100 to 180, so (150, 120) hits it and (600, 600) misses. gtest
// builds a new fixture, world included, for each test, so counts start at zero.
class UiPointer : public UiTest {
protected:
    void SetUp() override {
        probe = Probe();
        canvas = MakeCanvas();
        play = PlaceWidget<engine::Button>(canvas, "Play", {100, 100, 200, 80});
        play->onClick.push_back(Call(*probe, "Clicked"));
        label = world.CreateObject("Label", play->Owner())->AddComponent<engine::Text>();
        label->text = "Play";
        Frame();
    }
    UiProbe* probe = nullptr;
    SceneObject* canvas = nullptr;
    engine::Button* play = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(UiPointer, TapClicksTheButtonUnderItEvenThroughItsLabel) {
    std::string error;
    EXPECT_TRUE(ui.Tap(150, 140, error)) << error;
    // No Frame() is needed: Tap has pressed and released by the time it returns.
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_FALSE(play->IsPressed());
}

TEST_F(UiPointer, TapSaysWhatIsThereWhenNothingTakesIt) {
    PlaceWidget<engine::Text>(canvas, "Title", {400, 0, 400, 80});
    struct Case {
        float x, y;
        const char* message;
    };
    play->interactable = false;
    // Play is disabled, so the third tap finds it but is refused. In the last case x equals the
    // screen width, which is already one past the last valid pixel. Only part of each error is
    // compared.
    for (const Case& c : {Case{10, 10, "nothing on the UI at (10, 10)"},
                          Case{500, 40, "'Canvas/Title' (Text), which takes no taps"},
                          Case{150, 140, "the Button 'Canvas/Play' at (150, 140) is not interactable"},
                          Case{1280, 10, "(1280, 10) is off the 1280x720 screen"}}) {
        std::string error;
        EXPECT_FALSE(ui.Tap(c.x, c.y, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    EXPECT_EQ(probe->clicks, 0);
}

TEST_F(UiPointer, MouseClickFiresAtTheFrameItIsReleasedInside) {
    input.QueuePointer(0, true, 150, 120);
    input.QueuePointer(0, false, 160, 130); // a quick click: both in one frame
    Frame();
    EXPECT_EQ(probe->clicks, 1);

    input.QueuePointer(0, true, 150, 120);
    Frame();
    EXPECT_TRUE(play->IsPressed());
    EXPECT_EQ(ui.PressedBy(engine::Input::kMousePointerId), play);
    EXPECT_EQ(probe->clicks, 1);
    input.QueuePointerMove(600, 600);
    input.QueuePointer(0, false, 600, 600); // released elsewhere: no click
    Frame();
    EXPECT_FALSE(play->IsPressed());
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(UiPointer, PressThatStartsOutsideDoesNotClickOnReleaseInside) {
    input.QueuePointer(0, true, 600, 600);
    input.QueuePointerMove(150, 120);
    input.QueuePointer(0, false, 150, 120);
    Frame();
    EXPECT_EQ(probe->clicks, 0);
}

// A button held as long as the finger stays (a horn): down is a press at once, up a release
// wherever the finger is; only up over the button clicks. A script's tap does all three.
TEST_F(UiPointer, AHeldButtonHearsTheFingerGoDownAndComeUp) {
    engine::UiBinding down = Call(*probe, "TakeFlag"), up = Call(*probe, "TakeFlag");
    // A press or release has no value to pass on, yet Call() asks for one for every method but
    // Clicked. Turning that off makes each binding send its fixed arg, so true in flags marks a
    // press and false a release.
    down.takesEventValue = up.takesEventValue = false;
    down.arg = true;
    up.arg = false;
    play->onPress.push_back(down);
    play->onRelease.push_back(up);
    input.QueuePointer(0, true, 150, 120);
    Frame();
    EXPECT_EQ(probe->flags, std::vector<bool>{true});
    input.QueuePointerMove(600, 600);
    input.QueuePointer(0, false, 600, 600);
    Frame();
    EXPECT_EQ(probe->flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_TRUE(play->Click());
    EXPECT_EQ(probe->flags, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(UiPointer, OnlyTheMainMouseButtonWorksTheUi) {
    input.QueuePointer(1, true, 150, 120);
    input.QueuePointer(1, false, 150, 120);
    Frame();
    EXPECT_EQ(probe->clicks, 0);
}

TEST_F(UiPointer, ButtonTurnedOffWhileHeldDoesNotClick) {
    // The unary plus turns each captureless lambda into a plain function pointer; two lambdas have
    // different types and could not share one braced list.
    for (auto turnOff : {+[](engine::Button& b) { b.interactable = false; },
                         +[](engine::Button& b) { b.Owner()->SetActive(false); }}) {
        input.QueuePointer(0, true, 150, 120);
        Frame();
        turnOff(*play);
        input.QueuePointer(0, false, 150, 120);
        Frame();
        EXPECT_FALSE(play->IsPressed());
        // Undoes both ways of turning off, so the second pass starts with a button that can be
        // pressed.
        play->interactable = true;
        play->Owner()->SetActive(true);
    }
    EXPECT_EQ(probe->clicks, 0);
}

TEST_F(UiPointer, EachFingerIsItsOwnPointer) {
    auto* pause = PlaceWidget<engine::Button>(canvas, "Pause", {500, 100, 100, 80});
    pause->onClick.push_back(Call(*probe, "Clicked"));
    input.QueueTouch(0, true, 150, 120); // holds Play
    input.QueueTouch(1, true, 550, 120);
    input.QueueTouch(1, false, 550, 120); // taps Pause meanwhile
    Frame();
    // Both buttons feed the same probe: this 1 is Pause's click, and the 2 below adds Play's once
    // finger 0 lifts.
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_TRUE(play->IsPressed());
    EXPECT_FALSE(pause->IsPressed());
    input.QueueTouchMove(0, 160, 130);
    input.QueueTouch(0, false, 160, 130);
    Frame();
    EXPECT_EQ(probe->clicks, 2);
    EXPECT_FALSE(play->IsPressed());
}

TEST_F(UiPointer, PressedAndDisabledButtonsTintTheirGraphics) {
    auto* face = play->Owner()->AddComponent<engine::Image>();
    face->color = {1, 0, 0, 1};
    // Rebuilds the draw list on each call, so a state change shows without another Frame(). at(0)
    // throws if nothing was drawn, which fails the test.
    const auto faceColor = [&] {
        const engine::UiDrawList& list = ui.BuildDrawList();
        return list.vertices.at(0).color; // the button face is drawn first
    };
    EXPECT_EQ(faceColor(), (engine::Color{1, 0, 0, 1}));
    input.QueuePointer(0, true, 150, 120);
    Frame();
    EXPECT_EQ(faceColor(), (engine::Color{0.78f, 0, 0, 1}));
    input.QueuePointer(0, false, 150, 120);
    Frame();
    play->interactable = false;
    EXPECT_EQ(faceColor(), (engine::Color{0.78f, 0, 0, 0.5f}));
}

TEST_F(UiPointer, BehavioursOnTheHitObjectGetPressAndDragHooksInScreenPixels) {
    SceneObject* wheel = Place(canvas, "Wheel", {800, 300, 200, 200});
    wheel->AddComponent<engine::Image>();
    auto* steer = wheel->AddComponent<UiProbe>();
    Frame();
    input.QueueTouch(3, true, 900, 400);
    input.QueueTouchMove(3, 930, 390);
    Frame();
    input.QueueTouchMove(3, 930, 390); // no movement, no drag
    input.QueueTouchMove(3, 1200, 700); // dragging goes on off the wheel
    input.QueueTouch(3, false, 1200, 700);
    Frame();
    ASSERT_EQ(steer->downs.size(), 1u);
    EXPECT_EQ(steer->downs[0].position, (engine::Vec3{900, 400, 0}));
    EXPECT_EQ(steer->downs[0].pointerId, 3);
    ASSERT_EQ(steer->drags.size(), 2u);
    // Each delta runs from the previous position: 930 - 900 = 30 and 390 - 400 = -10, then 1200 -
    // 930 = 270 and 700 - 390 = 310.
    EXPECT_EQ(steer->drags[0].delta, (engine::Vec3{30, -10, 0}));
    EXPECT_EQ(steer->drags[1].delta, (engine::Vec3{270, 310, 0}));
    EXPECT_EQ(steer->drags[1].position, (engine::Vec3{1200, 700, 0}));
    // A tap from a script is a press too.
    std::string error;
    EXPECT_TRUE(ui.Tap(850, 350, error)) << error;
    EXPECT_EQ(steer->downs.size(), 2u);
}

TEST_F(UiPointer, HooksStopAtTheButtonThatTakesThePress) {
    auto* outer = canvas->AddComponent<UiProbe>();
    auto* onButton = play->Owner()->AddComponent<UiProbe>();
    Frame();
    input.QueuePointer(0, true, 150, 120);
    input.QueuePointer(0, false, 150, 120);
    Frame();
    EXPECT_EQ(onButton->downs.size(), 1u);
    EXPECT_TRUE(outer->downs.empty());
    EXPECT_EQ(probe->clicks, 1);
}

} // namespace
} // namespace uitest
