#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiVec2.h"

namespace engine {

// A pointer acting on a selectable: where it is on the screen, which pointer it is, and the
// selectable's own node in the current layout.
struct UiPointer {
    UiVec2 position;
    int pointerId = 0;
    UiSystem* ui = nullptr;
    // Null if the selectable is not laid out (off every canvas). Read it before running game
    // code: a binding may lay the UI out again and the node moves.
    const UiNode* node = nullptr;
};

// A widget the player presses: buttons, sliders, toggles, text fields. Its rectangle takes
// pointers whether or not it has an image. While pressed or not interactable it tints every
// graphic on its object and below.
class Selectable : public UiBehaviour {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const { return IsLive() && interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // A pointer went down on it and has not been released.
    bool IsPressed() const { return !pressedBy_.empty(); }
    Color CurrentTint() const;

    bool IsRaycastTarget() const override { return true; }
    void OnDeactivated() override;

    // Called by the UI system only while interactable. Release comes to the selectable the
    // pointer went down on, `inside` telling whether the pointer is still over it.
    virtual void OnPress(const UiPointer&) {}
    virtual void OnDrag(const UiPointer&) {}
    virtual void OnRelease(const UiPointer&, bool /*inside*/) {}

protected:
    Selectable() = default;

private:
    friend class UiSystem;
    std::vector<int> pressedBy_; // pointer ids holding it down
};

} // namespace engine
