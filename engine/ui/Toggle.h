#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBinding.h"

namespace engine {

// An on/off switch: a click flips it. Its graphic (a check mark) is active exactly while on.
class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<SceneObject> graphic;
    std::vector<UiBinding> onValueChanged; // bindings without "arg" get the new state

    void SetIsOn(bool on);
    void Flip() { SetIsOn(!isOn); }

    void OnActivated() override;
    void OnLayout(UiSystem& ui, const UiNode& node) override;
    bool LayoutOutdated() const override;
    void OnRelease(const UiPointer& pointer, bool inside) override;

private:
    void ShowGraphic();
};

} // namespace engine
