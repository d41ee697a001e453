#pragma once
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiBinding.h"

namespace engine {

// A clickable button. A click is a press and a release over the button; it fires onClick only
// while the button is live and interactable.
class Button : public Selectable {
public:
    std::vector<UiBinding> onClick;

    bool CanBeClicked() const { return IsInteractable(); }
    // A click from the pointer, the touch screen or a script.
    bool Click();

    void OnRelease(const UiPointer& pointer, bool inside) override;
};

} // namespace engine
