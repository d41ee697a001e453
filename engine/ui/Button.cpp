#include "engine/ui/Button.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

bool Button::Click() {
    if (!CanBeClicked()) return false;
    InvokeAll(onClick);
    return true;
}

void Button::OnRelease(const UiPointer&, bool inside) {
    if (inside) Click();
}

REFLECT_TYPE(Button) {
    t.Base<Selectable>();
    FIELD(onClick);
    METHOD(Click);
}

} // namespace engine
