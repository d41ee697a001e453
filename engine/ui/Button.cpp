/*
 * Fires a button's bindings, either as a whole scripted tap or from separate pointer events.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

bool Button::Click() {
    if (!CanBeClicked()) return false;
    InvokeAll(onPress);
    InvokeAll(onRelease);
    InvokeAll(onClick);
    return true;
}

void Button::OnPress(const UiPointer&) { InvokeAll(onPress); }

void Button::OnRelease(const UiPointer&, bool inside) {
    // Fires even if the button stopped being interactable during the press, so held actions still
    // end.
    InvokeAll(onRelease);
    if (inside && CanBeClicked()) InvokeAll(onClick);
}

REFLECT_TYPE(Button) {
    t.Base<Selectable>();
    FIELD(onClick);
    FIELD(onPress);
    FIELD(onRelease);
    METHOD(Click);
}

} // namespace engine
