#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

// The frame's input state. The platform layer (and play-through scripts) queue raw events at
// any time; they take effect at the input turn of the next frame, so every behaviour of a frame
// sees the same state. Keys are named as SDL names them, lower-case ("a", "space", "left").
// Positions are screen pixels from the top left.
class Input {
public:
    // The mouse is one pointer whatever its button; each finger on the touch screen is another,
    // numbered by the platform from 0.
    static constexpr int kMousePointerId = -1;

    // One press, release or move of the mouse or a finger, in the order they happened; the UI
    // needs the order, as a quick tap goes down and up within one frame.
    struct PointerInput {
        enum Kind { Down, Up, Move } kind = Move;
        int pointerId = kMousePointerId;
        int button = 0; // mouse button of a press or release; 0 for touches and moves
        float x = 0, y = 0;
    };
    // What a text field receives, in order: typed text (UTF-8, already composed by the
    // platform's input method) or a key press, auto-repeats included.
    struct Typing {
        std::string text; // empty for a key press
        std::string key;
    };

    void QueueKey(const std::string& key, bool down);
    // The platform's auto-repeat of a held key: only text editing sees it.
    void QueueKeyRepeat(const std::string& key);
    void QueueTextInput(const std::string& utf8);
    void QueuePointer(int button, bool down, float x, float y);
    void QueuePointerMove(float x, float y);
    void QueueTouch(int finger, bool down, float x, float y);
    void QueueTouchMove(int finger, float x, float y);
    void QueueScroll(float amount);
    void SetAcceleration(const Vec3& g) { acceleration_ = g; }

    void BeginFrame();

    bool GetKey(const std::string& key) const { return held_.count(key) > 0; }
    bool GetKeyDown(const std::string& key) const { return pressed_.count(key) > 0; }
    bool GetKeyUp(const std::string& key) const { return released_.count(key) > 0; }
    // Any key, pointer button or finger went down this frame.
    bool AnyKeyDown() const { return !pressed_.empty() || !pointersPressed_.empty() || touchesPressed_ > 0; }
    bool GetPointer(int button) const { return pointersHeld_.count(button) > 0; }
    bool GetPointerDown(int button) const { return pointersPressed_.count(button) > 0; }
    Vec3 PointerPosition() const { return pointer_; }
    float ScrollDelta() const { return scroll_; }

    // Fingers on the screen now, and where each is.
    int TouchCount() const { return int(touches_.size()); }
    bool GetTouch(int finger) const { return touches_.count(finger) > 0; }
    Vec3 TouchPosition(int finger) const;

    // This frame's pointer and typing events, in the order they were queued.
    const std::vector<PointerInput>& PointerEvents() const { return pointerEvents_; }
    const std::vector<Typing>& TypingEvents() const { return typing_; }

    // Device tilt in g (x right, y up, z towards the player), for the tilt control scheme.
    Vec3 Acceleration() const { return acceleration_; }

private:
    struct Event {
        enum Kind { Key, KeyRepeat, Text, Pointer, Move, Touch, TouchMove, Scroll } kind;
        std::string key;
        int button = 0;
        bool down = false;
        float x = 0, y = 0;
    };
    std::vector<Event> queue_;
    std::unordered_set<std::string> held_, pressed_, released_;
    std::unordered_set<int> pointersHeld_, pointersPressed_;
    std::unordered_map<int, Vec3> touches_;
    int touchesPressed_ = 0;
    std::vector<PointerInput> pointerEvents_;
    std::vector<Typing> typing_;
    Vec3 pointer_;
    float scroll_ = 0;
    Vec3 acceleration_{0, -1, 0};
};

} // namespace engine
