/*
 * Loads scenes from JSON text and checks that the widgets built from it behave as the data says.
 * Scenes that should load go through Load() into the world, where the tests find objects by path,
 * tap or click them and read the UiProbe that the bindings target. Scenes with faulty values go
 * straight to SceneBuilder, whose LoadError carries the message to compare.
 */
#include "engine/log/Log.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {
namespace {

using engine::Json;

class UiSceneFile : public UiTest {
protected:
    // Callers stop on false with ASSERT_TRUE, because they go on to dereference what FindByPath
    // and GetComponent return without checking for null.
    bool Load(const char* json) { return world.Scenes().LoadSceneFromData("Start", Json::parse(json)); }
};

// Scene files written before canvases existed: no Canvas, no RectTransform.
TEST_F(UiSceneFile, OldMenuLayoutStillTakesTaps) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Probe", "components": [{"type": "UiProbe"}]},
        {"name": "Canvas", "children": [
            {"name": "Title", "components": [{"type": "Text", "text": "Ana Menü", "fontSize": 48}]},
            {"name": "Start", "position": [0, -80, 0],
             "components": [{"type": "Button", "onClick": [{"target": {"ref": "Probe"}, "call": "UiProbe.Clicked"}]}],
             "children": [{"name": "Label", "components": [{"type": "Text", "text": "Kariyer"}]}]}]}]})"));
    auto* probe = world.FindByPath("Probe")->GetComponent<UiProbe>();
    std::string error;
    // Aims at the middle of the 1280x720 screen, which the Start button has to cover although the
    // data gives it no size.
    EXPECT_TRUE(ui.Tap(640, 360, error)) << error;
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(UiSceneFile, CanvasWidgetsAndBindingsReadFromData) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Probe", "components": [{"type": "UiProbe"}]},
        {"name": "Hud", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "sortOrder": 2}],
         "children": [
            {"name": "Speed", "components": [
                {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                 "anchoredPosition": [-20, 20], "sizeDelta": [200, 60]},
                {"type": "Text", "text": "0 km/s", "alignment": "MiddleRight", "color": "#FFCC00"}]},
            {"name": "Volume", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                 "anchoredPosition": [20, -20], "sizeDelta": [200, 40]},
                {"type": "Slider", "maxValue": 10, "direction": "LeftToRight",
                 "onValueChanged": [{"target": {"ref": "Probe"}, "call": "UiProbe.TakeNumber"},
                                    {"target": {"ref": "Probe"}, "call": "UiProbe.TakeNumber", "arg": 3}]}]},
            {"name": "Fuel", "components": [
                {"type": "Image", "fillMethod": "Radial", "fillAmount": 0.5, "raycastTarget": false}]}]}]})"));
    auto* speed = world.FindByPath("Hud/Speed")->GetComponent<engine::Text>();
    EXPECT_EQ(speed->alignment, engine::TextAlignment::MiddleRight);
    // CC is 204, and 204 / 255 = 0.8.
    EXPECT_EQ(speed->color, (engine::Color{1, 0.8f, 0, 1}));
    // Anchor and pivot are both the top right corner: x = 1280 - 20 - 200 = 1060, and y = 20
    // counts down from the top.
    ExpectRectNear(ScreenRect(speed->Owner()), {1060, 20, 200, 60});
    EXPECT_EQ(world.FindByPath("Hud/Fuel")->GetComponent<engine::Image>()->fillMethod, engine::ImageFill::Radial);

    // A binding without "arg" gets the slider's value, one with gets its own.
    auto* probe = world.FindByPath("Probe")->GetComponent<UiProbe>();
    std::string error;
    // Volume hangs from the bottom left corner, covering x 20 to 220 and y 660 to 700. The tap is
    // 50 of 200 pixels along, a quarter of maxValue 10, hence 2.5; the 3 comes second because the
    // bindings run in list order.
    EXPECT_TRUE(ui.Tap(70, 680, error)) << error;
    EXPECT_EQ(probe->numbers, (std::vector<float>{2.5f, 3}));
}

TEST_F(UiSceneFile, BadValuesNameWhatIsWrong) {
    struct Case {
        const char* component;
        const char* message;
    };
    for (const Case& c : {Case{R"({"type": "Text", "alignment": "Centre"})",
                               "unknown value 'Centre'; expected one of UpperLeft, UpperCenter"},
                          Case{R"({"type": "RectTransform", "anchorMin": [0, 0, 0]})", "expected [x, y]"},
                          Case{R"({"type": "RawImage", "uvRect": [0, 0, 1]})", "expected [x, y, width, height]"},
                          Case{R"({"type": "Image", "fillMethod": 9})", "out of range"}}) {
        engine::SceneBuilder builder(world.Resources());
        const Json scene = {{"objects", {{{"name", "Canvas"}, {"components", {Json::parse(c.component)}}}}}};
        // BuildScene reports a bad value by throwing, so getting past it is the failure.
        // ADD_FAILURE does not end the test, and the remaining cases still run.
        try {
            builder.BuildScene(scene, "scenes/Start.json");
            ADD_FAILURE() << c.component << " loaded";
        } catch (const engine::LoadError& e) {
            EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
        }
    }
}

TEST_F(UiSceneFile, ClickOnAValueBindingLogsInsteadOfGuessing) {
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Probe", "components": [{"type": "UiProbe"}]},
        {"name": "Canvas", "children": [{"name": "Ok", "components": [
            {"type": "Button", "onClick": [{"target": {"ref": "Probe"}, "call": "UiProbe.TakeFlag"},
                                           {"target": {"ref": "Probe"}, "call": "UiProbe.Clicked"}]}]}]}]})"));
    // Taken before the click so that a matching message logged earlier cannot satisfy the check at
    // the end.
    const uint64_t mark = engine::Log::NextSequence();
    EXPECT_TRUE(world.FindByPath("Canvas/Ok")->GetComponent<engine::Button>()->Click());
    auto* probe = world.FindByPath("Probe")->GetComponent<UiProbe>();
    // TakeFlag wants a bool, but a click has no value and the data gives no "arg", so the call is
    // dropped. The binding after it still runs, and Click() still returns true.
    EXPECT_TRUE(probe->flags.empty());
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_TRUE(engine::Log::ContainsSince("UiProbe.TakeFlag takes", mark));
}

} // namespace
} // namespace uitest
