/*
 * Taps an input field, sends it text and keys through the input queue, one frame at a time, and
 * checks its text, caret, focus and callbacks. Focus links the parts: a tap gives it and asks for
 * the screen keyboard, while return, a tap elsewhere or hiding the field takes it away and hides
 * the keyboard. Both callbacks of the field end up in one list on the probe, in the order they
 * fire. Editing has to work in whole letters although caret positions are byte offsets, which the
 * table of edit cases checks with Turkish text.
 */
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {
namespace {

using KeyboardLog = std::vector<std::string>;

// Stands in for the phone's keyboard. The log is shared: the UI system, and so the keyboard,
// outlive the test's own members.
class FakeKeyboard : public engine::ScreenKeyboard {
public:
    explicit FakeKeyboard(std::shared_ptr<KeyboardLog> log) : log_(std::move(log)) {}
    void Show(const UiRect& field) override {
        // Whole numbers keep the entry easy to compare: the fixture's field logs \"show 100,100\".
        log_->push_back("show " + std::to_string(int(field.x)) + "," + std::to_string(int(field.y)));
    }
    void Hide() override { log_->push_back("hide"); }

private:
    std::shared_ptr<KeyboardLog> log_;
};

class UiInputField : public UiTest {
protected:
    void SetUp() override {
        probe = Probe();
        canvas = MakeCanvas();
        field = PlaceWidget<engine::InputField>(canvas, "Name", {100, 100, 400, 60});
        field->placeholder = "Your name";
        // Both events call the same method, so probe->texts mixes them: an edit adds an entry as
        // it happens, and ending the edit adds the final text once more.
        field->onValueChanged.push_back(Call(*probe, "TakeText"));
        field->onEndEdit.push_back(Call(*probe, "TakeText"));
        // The UI system owns the keyboard from here on; the test keeps its view of it through the
        // shared log.
        ui.SetScreenKeyboard(std::make_unique<FakeKeyboard>(keyboardLog));
        Frame();
    }
    // Each entry is typed text, or a key between angle brackets: "<backspace>".
    void Type(std::initializer_list<const char*> strokes) {
        for (std::string s : strokes) {
            // \"<left>\" becomes the key \"left\"; with two characters or fewer the stroke counts
            // as text. The comma joins press and release into one statement, without which the
            // else below would not compile.
            if (s.size() > 2 && s.front() == '<' && s.back() == '>') input.QueueKey(s.substr(1, s.size() - 2), true),
                                                                      input.QueueKey(s.substr(1, s.size() - 2), false);
            else input.QueueTextInput(s);
            // A frame for each stroke, so that each is handled, and reported to the callbacks, by
            // itself.
            Frame();
        }
    }
    UiProbe* probe = nullptr;
    SceneObject* canvas = nullptr;
    engine::InputField* field = nullptr;
    std::shared_ptr<KeyboardLog> keyboardLog = std::make_shared<KeyboardLog>();
    // Bound to the object behind keyboardLog, so it must be declared after it: members are
    // initialised in the order of declaration.
    KeyboardLog& keyboard = *keyboardLog;
};

TEST_F(UiInputField, TapFocusesAndAsksForTheKeyboardThenTypingEdits) {
    // The field spans x 100 to 500 and y 100 to 160, so this point is inside it.
    EXPECT_TRUE(Tap(200, 130));
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(ui.FocusedField(), field);
    EXPECT_EQ(keyboard, (std::vector<std::string>{"show 100,100"}));
    Type({"Ay", "şe"});
    EXPECT_EQ(field->text, "Ayşe");
    // One entry for each stroke, each with the whole text so far and not just what was added.
    EXPECT_EQ(probe->texts, (std::vector<std::string>{"Ay", "Ayşe"}));
    Type({"<return>"});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(probe->texts.back(), "Ayşe"); // onEndEdit, with the text
    EXPECT_EQ(keyboard.back(), "hide");
    Type({"x"}); // no field has the keys now
    EXPECT_EQ(field->text, "Ayşe");
}

struct EditCase {
    const char* name;
    const char* start;
    std::vector<std::string> strokes; // after focus, which selects everything; "<key>" or text
    const char* expected;
    // A byte offset into the expected text: after \"Ça\" it is 3, since the first letter takes two
    // bytes.
    size_t caret;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

const EditCase kEditCases[] = {
    {"TypingReplacesTheSelectionFocusMade", "Player", {"Ali"}, "Ali", 3},
    {"BackspaceClearsTheSelection", "Player", {"<backspace>"}, "", 0},
    {"BackspaceTakesATwoByteLetterWhole", "Çağ", {"<end>", "<backspace>"}, "Ça", 3},
    {"BackspaceTakesADottedCapitalIWhole", "Iİ", {"<end>", "<backspace>"}, "I", 1},
    {"BackspaceTakesALetterWithItsCombiningMark", "AI\xCC\x87", {"<end>", "<backspace>"}, "A", 1},
    {"ArrowsStepWholeLetters", "öğü", {"<end>", "<left>", "<left>", "x"}, "öxğü", 3},
    {"DeleteRemovesTheLetterAfter", "şık", {"<home>", "<delete>"}, "ık", 0},
    {"HomeAndEnd", "ab", {"<home>", "1", "<end>", "2"}, "1ab2", 4},
    {"FirstArrowLandsOnTheSelectionEdge", "abc", {"<left>", "x"}, "xabc", 1},
    {"BackspaceAtTheStartDoesNothing", "ab", {"<home>", "<backspace>"}, "ab", 0},
    {"LineBreaksAndTabsAreDropped", "", {"a\nb\tc"}, "abc", 3},
};

class UiInputFieldEditing : public UiInputField, public ::testing::WithParamInterface<EditCase> {};

TEST_P(UiInputFieldEditing, EditsWholeLetters) {
    const EditCase& c = GetParam();
    // Set before the tap, so that gaining focus selects this text.
    field->text = c.start;
    ASSERT_TRUE(Tap(200, 130));
    for (const std::string& s : c.strokes) Type({s.c_str()});
    EXPECT_EQ(field->text, c.expected);
    EXPECT_EQ(field->CaretPosition(), c.caret);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiInputFieldEditing, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiInputField, CharacterLimitCountsLetters) {
    field->characterLimit = 5;
    ASSERT_TRUE(Tap(200, 130));
    // Nine letters against a limit of five. The five that stay take eight bytes, so a limit
    // counted in bytes would cut earlier.
    Type({"Çağrı Bey"});
    EXPECT_EQ(field->text, "Çağrı");
    Type({"x"});
    EXPECT_EQ(field->text, "Çağrı");
    EXPECT_EQ(probe->texts, (std::vector<std::string>{"Çağrı"})); // the refused letter changed nothing
    // Removing a letter makes room for exactly one more.
    Type({"<backspace>", "ü"});
    EXPECT_EQ(field->text, "Çağrü");
}

TEST_F(UiInputField, TappingElsewhereEndsEditingAndKeysRepeat) {
    ASSERT_TRUE(Tap(200, 130));
    Type({"abc"});
    input.QueueKey("backspace", true);
    // The press and one repeat make two deletions, which turn \"abc\" into \"a\". No release is
    // queued.
    input.QueueKeyRepeat("backspace"); // held down: the platform repeats it
    Frame();
    EXPECT_EQ(field->text, "a");
    std::string error;
    EXPECT_FALSE(ui.Tap(900, 600, error)); // nothing there, but it still ends the editing
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(probe->texts.back(), "a");
    // The whole log: one show and one hide, with nothing sent twice.
    EXPECT_EQ(keyboard, (std::vector<std::string>{"show 100,100", "hide"}));
}

TEST_F(UiInputField, FieldThatGoesAwayMidEditStopsQuietly) {
    ASSERT_TRUE(Tap(200, 130));
    probe->texts.clear();
    field->Owner()->SetActive(false);
    // The field is switched off without telling the UI, which has to find out during the frame and
    // drop the focus.
    Frame();
    EXPECT_EQ(ui.FocusedField(), nullptr);
    EXPECT_EQ(keyboard.back(), "hide");
    // onEndEdit would have added an entry here: going away is not the same as finishing the edit.
    EXPECT_TRUE(probe->texts.empty());
    field->Owner()->SetActive(true);
    // Showing the field again does not give the focus back, so the letter goes nowhere.
    Type({"x"});
    EXPECT_EQ(field->text, "");
}

TEST_F(UiInputField, TypeIntoReplacesTheTextAndEndsEditing) {
    field->text = "Player";
    std::string error;
    ASSERT_TRUE(ui.TypeInto("Canvas/Name", "Zeynep", error)) << error;
    EXPECT_EQ(field->text, "Zeynep");
    EXPECT_FALSE(field->IsFocused());
    // The same text twice: once from onValueChanged, for the replacement as a whole, and once from
    // onEndEdit.
    EXPECT_EQ(probe->texts, (std::vector<std::string>{"Zeynep", "Zeynep"}));

    PlaceWidget<engine::Text>(canvas, "Label", {0, 0, 10, 10});
    // Sets up the last of the three refusals below; the path is right, but the field takes no
    // input.
    field->interactable = false;
    for (auto [path, message] : {std::pair{"Canvas/Nope", "no object at 'Canvas/Nope'"},
                                 std::pair{"Canvas/Label", "'Canvas/Label' (Text) has no InputField"},
                                 std::pair{"Canvas/Name", "is not interactable"}}) {
        EXPECT_FALSE(ui.TypeInto(path, "x", error));
        // Looks for the message inside the error, so the error may say more around it.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST_F(UiInputField, DrawsPlaceholderUntilThereIsTextAndACaretWhileFocused) {
    // Counts textured quads, six indices each. Only glyphs have a texture here; highlight and
    // caret have none and are left out.
    const auto glyphQuads = [&] {
        const engine::UiDrawList& list = ui.BuildDrawList();
        size_t n = 0;
        for (const engine::UiDrawCommand& c : list.commands)
            if (c.texture) n += c.indexCount / 6;
        return n;
    };
    // Nine characters, of which the space draws nothing.
    EXPECT_EQ(glyphQuads(), 8u); // "Your name"
    field->text = "Ece";
    EXPECT_EQ(glyphQuads(), 3u);
    ASSERT_TRUE(Tap(200, 130));
    const engine::UiDrawList& list = ui.BuildDrawList();
    // Selection highlight and caret are plain quads, clipped to the field.
    size_t plain = 0;
    for (const engine::UiDrawCommand& c : list.commands) {
        if (c.texture) continue;
        plain += c.indexCount / 6;
        EXPECT_FLOAT_EQ(c.clip.x, 100);
        EXPECT_FLOAT_EQ(c.clip.width, 400);
    }
    // The tap selected \"Ece\", so there is one quad for the highlight and one for the caret.
    EXPECT_EQ(plain, 2u);
}

} // namespace
} // namespace uitest
