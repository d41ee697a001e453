#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
class Image;
}

// The full-screen map's picture: the whole area north-up, fitted to its rectangle, with what
// the scene's map shows (the route, the player, the target and every icon) copied onto it each
// frame it is open, so the two never disagree.
class FullMapView : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> picture; // the fitted picture; the copies are its children
    engine::Ref<engine::Image> pictureImage;

    void OnFrame() override;

private:
    std::vector<engine::Ref<engine::SceneObject>> copies_;
};
