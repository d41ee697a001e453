#include "input/Input.h"

namespace engine {

void Input::QueueKey(const std::string& key, bool down) { queue_.push_back({Event::Key, key, 0, down}); }
void Input::QueuePointer(int button, bool down, float x, float y) {
    queue_.push_back({Event::Pointer, {}, button, down, x, y});
}
void Input::QueuePointerMove(float x, float y) { queue_.push_back({Event::Move, {}, 0, false, x, y}); }
void Input::QueueScroll(float amount) { queue_.push_back({Event::Scroll, {}, 0, false, amount, 0}); }

void Input::BeginFrame() {
    pressed_.clear();
    released_.clear();
    pointersPressed_.clear();
    scroll_ = 0;
    for (const Event& e : queue_) {
        switch (e.kind) {
        case Event::Key:
            if (e.down) {
                if (held_.insert(e.key).second) pressed_.insert(e.key);
            } else if (held_.erase(e.key)) {
                released_.insert(e.key);
            }
            break;
        case Event::Pointer:
            pointer_ = {e.x, e.y, 0};
            if (e.down) {
                if (pointersHeld_.insert(e.button).second) pointersPressed_.insert(e.button);
            } else {
                pointersHeld_.erase(e.button);
            }
            break;
        case Event::Move: pointer_ = {e.x, e.y, 0}; break;
        case Event::Scroll: scroll_ += e.x; break;
        }
    }
    queue_.clear();
}

} // namespace engine
