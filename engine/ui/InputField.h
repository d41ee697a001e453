#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiBinding.h"

namespace engine {

// A one-line text field. A tap focuses it, selecting what is there so typing replaces it;
// while focused it takes typed text and editing keys (backspace and delete remove one whole
// letter, arrows, home and end move the caret, enter ends editing) and the UI system asks the
// platform for the on-screen keyboard. Editing also ends when the player taps anywhere else.
class InputField : public Selectable {
public:
    std::string text;
    std::string placeholder; // shown, greyed, while the text is empty
    int characterLimit = 0;  // letters; 0 for no limit
    int fontSize = 28;
    Color textColor{0.2f, 0.2f, 0.2f, 1};
    Color placeholderColor{0.2f, 0.2f, 0.2f, 0.5f};
    TextAlignment alignment = TextAlignment::MiddleLeft;
    std::vector<UiBinding> onValueChanged; // after every edit; bindings without "arg" get the text
    std::vector<UiBinding> onEndEdit;      // when editing ends

    bool IsFocused() const { return focused_; }
    size_t CaretPosition() const { return caret_; } // a byte offset into text
    bool HasSelection() const { return focused_ && anchor_ != caret_; }
    // Sets the text from code; onValueChanged fires if it changed.
    void SetText(const std::string& value);

    // Editing, as the UI system drives it while the field is focused.
    void InsertText(std::string_view typed);
    void Backspace();
    void DeleteForward();
    void MoveCaret(int letters);
    void MoveCaretTo(size_t byteOffset);
    // True when the key ends editing.
    bool HandleKey(const std::string& key);

    void OnLayout(UiSystem& ui, const UiNode& node) override;
    bool LayoutOutdated() const override;
    void Populate(UiPainter& painter) override;
    // While focused the caret blinks, so the field is drawn afresh every frame.
    bool PaintOutdated() const override {
        return focused_ || painted_.anchor != anchor_ || !(painted_.text == textColor) ||
               !(painted_.placeholder == placeholderColor);
    }
    void OnRelease(const UiPointer& pointer, bool inside) override;

    static constexpr float kPadding = 10; // between the box's sides and the text

private:
    friend class UiSystem;
    void BeginEditing(double now);
    // Ends editing; onEndEdit fires when `notify` and the field is live.
    void FinishEditing(bool notify);
    void Changed();
    bool DeleteSelection();
    void Sanitize();

    bool focused_ = false;
    size_t caret_ = 0, anchor_ = 0;
    double focusTime_ = 0;
    float scroll_ = 0;
    TextLayout layout_;
    bool showingPlaceholder_ = false;
    // What layout_ and scroll_ were made from, besides the box.
    struct Key {
        std::string text, placeholder;
        int fontSize = 0;
        TextAlignment alignment = TextAlignment::MiddleLeft;
        size_t caret = 0;
        bool focused = false;
        bool operator==(const Key&) const = default;
    } key_;
    struct Painted {
        Color text, placeholder;
        size_t anchor = 0;
    } painted_;
};

} // namespace engine
