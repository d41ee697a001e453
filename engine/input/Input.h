#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "math/Vec3.h"

namespace engine {

// The frame's input state. The platform layer (and play-through scripts) queue raw events at
// any time; they take effect at the input turn of the next frame, so every behaviour of a frame
// sees the same state. Keys are named as SDL names them, lower-case ("a", "space", "left").
class Input {
public:
    void QueueKey(const std::string& key, bool down);
    void QueuePointer(int button, bool down, float x, float y);
    void QueuePointerMove(float x, float y);
    void QueueScroll(float amount);
    void SetAcceleration(const Vec3& g) { acceleration_ = g; }

    void BeginFrame();

    bool GetKey(const std::string& key) const { return held_.count(key) > 0; }
    bool GetKeyDown(const std::string& key) const { return pressed_.count(key) > 0; }
    bool GetKeyUp(const std::string& key) const { return released_.count(key) > 0; }
    // Any key or pointer button went down this frame.
    bool AnyKeyDown() const { return !pressed_.empty() || !pointersPressed_.empty(); }
    bool GetPointer(int button) const { return pointersHeld_.count(button) > 0; }
    bool GetPointerDown(int button) const { return pointersPressed_.count(button) > 0; }
    Vec3 PointerPosition() const { return pointer_; }
    float ScrollDelta() const { return scroll_; }
    // Named on-screen controls ("gas", "brake"...): the HUD registers the ones it shows, and
    // their held state comes from touch, the mouse or a script.
    void RegisterControl(const std::string& name) { controls_.insert(name); }
    void UnregisterControl(const std::string& name) { controls_.erase(name); controlsHeld_.erase(name); }
    bool HasControl(const std::string& name) const { return controls_.count(name) > 0; }
    void SetControlHeld(const std::string& name, bool held) {
        if (held) controlsHeld_.insert(name);
        else controlsHeld_.erase(name);
    }
    bool GetControl(const std::string& name) const { return controlsHeld_.count(name) > 0; }

    // Device tilt in g (x right, y up, z towards the player), for the tilt control scheme.
    Vec3 Acceleration() const { return acceleration_; }

private:
    struct Event {
        enum Kind { Key, Pointer, Move, Scroll } kind;
        std::string key;
        int button = 0;
        bool down = false;
        float x = 0, y = 0;
    };
    std::vector<Event> queue_;
    std::unordered_set<std::string> held_, pressed_, released_;
    std::unordered_set<std::string> controls_, controlsHeld_;
    std::unordered_set<int> pointersHeld_, pointersPressed_;
    Vec3 pointer_;
    float scroll_ = 0;
    Vec3 acceleration_{0, -1, 0};
};

} // namespace engine
