/*
 * Switches an engine Outline on and off with this behaviour, adding one to the target object if it
 * has none.
 */
#include "platform/outline/OutlineHighlight.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Outline.h"

namespace platform {

bool OutlineHighlight::Showing() const {
    const engine::Outline* outline = outline_.Get();
    return outline && outline->IsLive();
}

void OutlineHighlight::OnActivated() {
    engine::SceneObject* on = target.Get() ? target.Get() : Owner();
    engine::Outline* outline = outline_.Get();
    // The target may have changed since the last activation, so the remembered outline is kept
    // only if it is still on the right object.
    if (!outline || outline->Owner() != on) {
        outline = on->GetComponent<engine::Outline>();
        if (!outline) outline = on->AddComponent<engine::Outline>();
        outline_ = outline;
    }
    outline->color = color;
    outline->width = width;
    outline->SetEnabled(true);
}

void OutlineHighlight::OnDeactivated() {
    if (engine::Outline* outline = outline_.Get()) outline->SetEnabled(false);
}

REFLECT_TYPE(OutlineHighlight) {
    FIELD(target);
    FIELD(color);
    FIELD(width);
}

} // namespace platform
