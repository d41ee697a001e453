#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    ShowGraphic();
    if (IsLive()) InvokeAll(onValueChanged, isOn);
}

void Toggle::ShowGraphic() {
    // Hiding the toggle itself would take it out of reach for good.
    if (SceneObject* g = graphic.Get(); g && g != Owner()) g->SetActive(isOn);
}

void Toggle::OnActivated() {
    Selectable::OnActivated();
    ShowGraphic();
}

// The field may be set straight from data or code; the check mark follows it.
void Toggle::OnLayout(UiSystem&, const UiNode&) { ShowGraphic(); }

bool Toggle::LayoutOutdated() const {
    const SceneObject* g = graphic.Get();
    return g && g != Owner() && g->activeSelf() != isOn;
}

void Toggle::OnRelease(const UiPointer&, bool inside) {
    if (inside) Flip();
}

REFLECT_TYPE(Toggle) {
    t.Base<Selectable>();
    FIELD(isOn);
    FIELD(graphic);
    FIELD(onValueChanged);
    METHOD(SetIsOn);
    METHOD(Flip);
}

} // namespace engine
