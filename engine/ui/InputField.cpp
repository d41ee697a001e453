/*
 * Keeps the text, caret and selection of a one-line field, and lays them out and draws them.
 * caret_ and anchor_ are byte offsets into text, with the selection between them. An edit removes
 * the selection first, leaves both offsets at one place and reports through Changed. OnLayout
 * works out the text layout and the sideways scroll, and Populate draws from those, so a layout of
 * the current text has to come first.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
constexpr float kCaretWidth = 2;
constexpr Color kSelectionColor{0.65f, 0.8f, 1.0f, 0.75f};

// A single-line field keeps no line breaks, tabs or other control characters.
std::string Printable(std::string_view typed) {
    std::string out;
    for (size_t pos = 0; pos < typed.size();) {
        // Next moves pos forward, which is why the loop has no step of its own.
        const uint32_t cp = utf8::Next(typed, pos);
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;
        utf8::Append(out, cp);
    }
    return out;
}
} // namespace

// Code may have changed `text` under an open field; the caret must stay on a letter boundary.
void InputField::Sanitize() {
    // UTF-8 continuation bytes have the form 10xxxxxx, so stepping back over them finds the start
    // of a character. Offset 2 inside a leading three-byte character becomes 0; an offset at the
    // end of the text stays.
    const auto fix = [&](size_t& at) {
        at = std::min(at, text.size());
        while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    };
    fix(caret_);
    fix(anchor_);
}

void InputField::SetText(const std::string& value) {
    // Setting the same text again fires nothing, so a binding that writes the text back does not
    // loop.
    if (value == text) return;
    text = value;
    Sanitize();
    Changed();
}

void InputField::Changed() {
    if (IsLive()) InvokeAll(onValueChanged, text);
}

// Tells whether anything was removed and leaves Changed to the caller, so typing over a selection
// is reported once. It also brings the offsets into range, which the editing methods count on
// before they touch text.
bool InputField::DeleteSelection() {
    Sanitize();
    if (anchor_ == caret_) return false;
    const size_t lo = std::min(anchor_, caret_), hi = std::max(anchor_, caret_);
    text.erase(lo, hi - lo);
    caret_ = anchor_ = lo;
    return true;
}

void InputField::InsertText(std::string_view typed) {
    std::string insert = Printable(typed);
    // The selection goes before the room is counted: with a limit of 5 and three letters of
    // "hello" selected, two remain and three may be typed.
    const bool removed = DeleteSelection();
    if (characterLimit > 0) {
        const size_t have = utf8::CountLetters(text);
        // Text set from code can exceed the limit, and the plain subtraction would then wrap round
        // to a huge number.
        const size_t room = have >= size_t(characterLimit) ? 0 : size_t(characterLimit) - have;
        // The limit counts letters but resize takes bytes, so the cut has to be converted to fall
        // between letters.
        insert.resize(utf8::PrefixOfLetters(insert, room));
    }
    if (insert.empty()) {
        // Nothing is left to insert, yet losing the selection was an edit in itself.
        if (removed) Changed();
        return;
    }
    text.insert(caret_, insert);
    caret_ += insert.size();
    anchor_ = caret_;
    Changed();
}

void InputField::Backspace() {
    if (DeleteSelection()) return Changed();
    if (caret_ == 0) return;
    const size_t from = utf8::PreviousLetter(text, caret_);
    text.erase(from, caret_ - from);
    caret_ = anchor_ = from;
    Changed();
}

void InputField::DeleteForward() {
    if (DeleteSelection()) return Changed();
    if (caret_ >= text.size()) return;
    text.erase(caret_, utf8::NextLetter(text, caret_) - caret_);
    Changed();
}

// Negative counts go left and positive ones right, stopping at the ends of the text. A selection
// is collapsed without moving further, whatever the count.
void InputField::MoveCaret(int letters) {
    Sanitize();
    // With a selection the first arrow lands on its edge, as in every text box.
    if (anchor_ != caret_) {
        caret_ = anchor_ = letters < 0 ? std::min(anchor_, caret_) : std::max(anchor_, caret_);
        return;
    }
    for (; letters < 0 && caret_ > 0; ++letters) caret_ = utf8::PreviousLetter(text, caret_);
    for (; letters > 0 && caret_ < text.size(); --letters) caret_ = utf8::NextLetter(text, caret_);
    anchor_ = caret_;
}

void InputField::MoveCaretTo(size_t byteOffset) {
    caret_ = anchor_ = byteOffset;
    Sanitize();
}

// Keys it does not know return false as well. On enter it only reports; ending the edit is up to
// the caller.
bool InputField::HandleKey(const std::string& key) {
    if (key == "backspace") Backspace();
    else if (key == "delete") DeleteForward();
    else if (key == "left") MoveCaret(-1);
    else if (key == "right") MoveCaret(1);
    else if (key == "home" || key == "up") MoveCaretTo(0);
    else if (key == "end" || key == "down") MoveCaretTo(text.size());
    else if (key == "return" || key == "keypad enter" || key == "return2") return true;
    return false;
}

void InputField::BeginEditing(double now) {
    focused_ = true;
    anchor_ = 0;
    caret_ = text.size();
    focusTime_ = now;
}

void InputField::FinishEditing(bool notify) {
    // Makes a second call do nothing. focused_ is cleared before the bindings run, so one that
    // ends editing again does not fire onEndEdit twice.
    if (!focused_) return;
    focused_ = false;
    anchor_ = caret_;
    if (notify && IsLive()) InvokeAll(onEndEdit, text);
}

void InputField::OnRelease(const UiPointer& pointer, bool inside) {
    if (inside && pointer.ui) pointer.ui->Focus(*this);
}

bool InputField::LayoutOutdated() const {
    // anchor_ is left out on purpose: moving it changes the highlight but not the layout, so
    // PaintOutdated watches it instead.
    return key_.caret != caret_ || key_.focused != focused_ || key_.fontSize != fontSize || key_.alignment != alignment ||
           key_.text != text || key_.placeholder != placeholder;
}

void InputField::OnLayout(UiSystem& ui, const UiNode& node) {
    Sanitize();
    key_ = Key{text, placeholder, fontSize, alignment, caret_, focused_};
    showingPlaceholder_ = text.empty();
    const float width = std::max(0.0f, node.rect.width - 2 * kPadding);
    layout_ = LayoutText(ui.Fonts(), showingPlaceholder_ ? placeholder : text,
                         TextStyle{float(fontSize), alignment, false, 1}, width, node.rect.height);
    // Keep the caret in view: the text slides left as it outgrows the box.
    if (showingPlaceholder_) {
        scroll_ = 0;
        return;
    }
    const float caretX = layout_.CaretX(caret_);
    const float overflow = layout_.width - width;
    // Without focus, or when the text fits, it is shown from its start.
    if (!focused_ || overflow <= 0) {
        scroll_ = 0;
        return;
    }
    // With a width of 100 and the caret at 130, scroll_ becomes 30 and the caret sits at the right
    // edge.
    if (caretX - scroll_ > width) scroll_ = caretX - width;
    if (caretX - scroll_ < 0) scroll_ = caretX;
    // After a deletion the old scroll may be too large, and this pulls it back. The second bound
    // leaves room for a caret lying beyond the measured text width.
    scroll_ = std::clamp(scroll_, 0.0f, std::max(overflow, caretX - width));
}

void InputField::Populate(UiPainter& painter) {
    painted_ = Painted{textColor, placeholderColor, anchor_};
    const UiNode& node = painter.Node();
    const UiRect box = node.rect;
    const UiVec2 origin{box.x + kPadding - scroll_, box.y};
    const UiRect inner = node.ScreenBounds();
    const UiClipRect clip{inner.x, inner.y, inner.width, inner.height};
    const float lineTop = layout_.lines.empty() ? 0 : layout_.lines[0].baseline - layout_.ascent;
    const float lineHeight = layout_.lineHeight;

    // Painted before the text so that the highlight lies behind the letters.
    if (HasSelection() && !showingPlaceholder_) {
        const float x0 = layout_.CaretX(std::min(anchor_, caret_)), x1 = layout_.CaretX(std::max(anchor_, caret_));
        painter.Rect({origin.x + x0, origin.y + lineTop, x1 - x0, lineHeight}, {0, 0, 1, 1}, kSelectionColor, nullptr, &clip);
    }
    painter.Text(layout_, showingPlaceholder_ ? placeholderColor : textColor, origin, &clip);

    // The caret blinks twice a second, starting visible at focus.
    if (focused_ && std::fmod(painter.Time() - focusTime_, 1.0) < 0.5) {
        // layout_ holds the placeholder here, so the caret is placed by the alignment alone, where
        // an empty text would begin.
        const float x = showingPlaceholder_ ? (box.width - 2 * kPadding) * HorizontalShare(alignment)
                                            : layout_.CaretX(caret_);
        painter.Rect({origin.x + x - kCaretWidth * 0.5f, origin.y + lineTop, kCaretWidth, lineHeight}, {0, 0, 1, 1},
                     textColor, nullptr, &clip);
    }
}

REFLECT_TYPE(InputField) {
    t.Base<Selectable>();
    FIELD(text);
    FIELD(placeholder);
    FIELD(characterLimit);
    FIELD(fontSize);
    FIELD(textColor);
    FIELD(placeholderColor);
    FIELD(alignment);
    FIELD(onValueChanged);
    FIELD(onEndEdit);
    METHOD(SetText);
}

} // namespace engine
