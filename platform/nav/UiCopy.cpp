/*
 * Builds a bare UI object with a rectangle and an image, then copies onto it the parts of the
 * model's look that the model has.
 */
#include "platform/nav/UiCopy.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace platform {

engine::Image* CopyUiObject(engine::SceneObject* model, engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* copy = engine::World::Current().CreateObject(name, &parent);
    auto* rect = copy->AddComponent<engine::RectTransform>();
    // Placed from the picture's origin corner, the bottom left.
    rect->anchorMin = rect->anchorMax = {0, 1};
    auto* image = copy->AddComponent<engine::Image>();
    image->raycastTarget = false;
    if (model) {
        if (auto* look = model->GetComponent<engine::Image>()) {
            image->sprite = look->sprite;
            image->color = look->color;
        }
        // Image and rectangle are looked up separately, so a model lacking one still gives the
        // other; its children are not copied.
        if (auto* shape = model->GetComponent<engine::RectTransform>()) rect->sizeDelta = shape->sizeDelta;
    }
    return image;
}

} // namespace platform
