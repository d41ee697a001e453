#include "engine/ui/Selectable.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

Color Selectable::CurrentTint() const {
    if (!interactable) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

void Selectable::OnDeactivated() {
    // A pointer still down on a hidden button must not leave it looking pressed later.
    pressedBy_.clear();
    UiBehaviour::OnDeactivated();
}

REFLECT_TYPE(Selectable) {
    FIELD(interactable);
    FIELD(normalColor);
    FIELD(pressedColor);
    FIELD(disabledColor);
    METHOD(SetInteractable);
}

} // namespace engine
