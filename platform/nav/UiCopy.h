#pragma once
#include <string>

namespace engine {
class Image;
class SceneObject;
}

namespace platform {

// A new UI object under `parent` that looks like `model` (its image's sprite and colour; a
// plain white square without a model), for icons and lines the map adds at run time. It takes
// no pointers: the map under it stays draggable.
engine::Image* CopyUiObject(engine::SceneObject* model, engine::SceneObject& parent, const std::string& name);

} // namespace platform
