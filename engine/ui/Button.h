#pragma once
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiBinding.h"

namespace engine {

// A clickable button. A click is a press and a release over the button; it fires onClick only
// while the button is live and interactable. Buttons held for as long as a finger stays on
// them (a horn, a talk key) bind onPress and onRelease instead: the finger going down, and
// coming up wherever it is.
class Button : public Selectable {
public:
    std::vector<UiBinding> onClick;
    std::vector<UiBinding> onPress;
    std::vector<UiBinding> onRelease;

    bool CanBeClicked() const { return IsInteractable(); }
    // A whole tap from a script: press, release, click.
    bool Click();

    void OnPress(const UiPointer& pointer) override;
    void OnRelease(const UiPointer& pointer, bool inside) override;
};

} // namespace engine
