/*
 * Turns a queue of raw events into one frame's input state. The Queue methods only append;
 * BeginFrame replays the queue in order, updating what is held and rebuilding what happened this
 * frame, and the getters read the result. Held keys, buttons and fingers carry over between
 * frames, while presses, releases, scroll and the event lists last until the next BeginFrame.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::QueueKey(const std::string& key, bool down) { queue_.push_back({Event::Key, key, 0, down}); }
void Input::QueueKeyRepeat(const std::string& key) { queue_.push_back({Event::KeyRepeat, key}); }
void Input::QueueTextInput(const std::string& utf8) { queue_.push_back({Event::Text, utf8}); }
void Input::QueuePointer(int button, bool down, float x, float y) {
    queue_.push_back({Event::Pointer, {}, button, down, x, y});
}
void Input::QueuePointerMove(float x, float y) { queue_.push_back({Event::Move, {}, 0, false, x, y}); }
// The finger's number travels in the event's button field, and BeginFrame reads it back from
// there.
void Input::QueueTouch(int finger, bool down, float x, float y) {
    queue_.push_back({Event::Touch, {}, finger, down, x, y});
}
void Input::QueueTouchMove(int finger, float x, float y) {
    queue_.push_back({Event::TouchMove, {}, finger, false, x, y});
}
// The amount travels in the event's x field.
void Input::QueueScroll(float amount) { queue_.push_back({Event::Scroll, {}, 0, false, amount, 0}); }

Vec3 Input::TouchPosition(int finger) const {
    auto it = touches_.find(finger);
    // A finger that is not down gives a default Vec3, so ask GetTouch first to tell it from a real
    // position.
    return it == touches_.end() ? Vec3{} : it->second;
}

void Input::BeginFrame() {
    pressed_.clear();
    released_.clear();
    pointersPressed_.clear();
    touchesPressed_ = 0;
    pointerEvents_.clear();
    typing_.clear();
    scroll_ = 0;
    for (const Event& e : queue_) {
        switch (e.kind) {
        case Event::Key:
            if (e.down) {
                // Only a key that was not yet held counts as pressed, so a repeated down event
                // changes nothing. A key that goes down and up within one frame ends in both
                // pressed_ and released_ but not in held_, so GetKey misses it and GetKeyDown does
                // not.
                if (held_.insert(e.key).second) {
                    pressed_.insert(e.key);
                    typing_.push_back({{}, e.key});
                }
            } else if (held_.erase(e.key)) {
                released_.insert(e.key);
            }
            break;
        case Event::KeyRepeat: typing_.push_back({{}, e.key}); break;
        case Event::Text:
            if (!e.key.empty()) typing_.push_back({e.key, {}});
            break;
        case Event::Pointer:
            // The position is taken even when the press or release itself is dropped below.
            pointer_ = {e.x, e.y, 0};
            if (e.down) {
                if (pointersHeld_.insert(e.button).second) pointersPressed_.insert(e.button);
                else break; // a second press of a held button is noise from the platform
            } else if (!pointersHeld_.erase(e.button)) {
                // A release without a recorded press is dropped, so the UI gets no Up without its
                // Down.
                break;
            }
            pointerEvents_.push_back(
                {e.down ? PointerInput::Down : PointerInput::Up, kMousePointerId, e.button, e.x, e.y});
            break;
        case Event::Move:
            pointer_ = {e.x, e.y, 0};
            pointerEvents_.push_back({PointerInput::Move, kMousePointerId, 0, e.x, e.y});
            break;
        case Event::Touch:
            if (e.down) {
                // emplace leaves the stored position alone when the finger is already down, and
                // the repeated touch is dropped.
                if (!touches_.emplace(e.button, Vec3{e.x, e.y, 0}).second) break;
                ++touchesPressed_;
            } else if (!touches_.erase(e.button)) {
                break;
            }
            pointerEvents_.push_back({e.down ? PointerInput::Down : PointerInput::Up, e.button, 0, e.x, e.y});
            break;
        case Event::TouchMove: {
            auto it = touches_.find(e.button);
            // A move for a finger that is not down must not create an entry, or it would count as
            // a touch.
            if (it == touches_.end()) break;
            it->second = {e.x, e.y, 0};
            pointerEvents_.push_back({PointerInput::Move, e.button, 0, e.x, e.y});
            break;
        }
        case Event::Scroll: scroll_ += e.x; break;
        }
    }
    queue_.clear();
}

} // namespace engine
