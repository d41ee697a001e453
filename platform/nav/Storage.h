#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/ImageCodec.h"

namespace engine {
class SceneObject;
}

namespace platform {

// The map's and the navigator's shared settings: how icons and the route line look, how the
// map answers the player, how often the route is planned again. One per scene, referenced by
// the map and read by the route finder beside it.
class Storage : public engine::Component {
public:
    float mapIconsScaling = 1;
    float navigatorIconsScaling = 1;
    engine::Color linesColor{1, 0.75f, 0, 1};
    int lineWidthInPx = 16;
    float busIconAngleOffset = 0; // degrees
    bool allowDragMapByMouse = true;
    float mapZoomSpeed = 1;
    engine::ImageRef playerIcon;
    engine::ImageRef targetIcon;
    float navigatorZoom = 1.5f;
    float rebuildLineEverySeconds = 0.5f;
    bool useThreadingForOptimization = true;
    std::string showMapKey = "m";       // as the input names keys
    std::string showNavigatorKey = "n";
    // UI objects copied for each icon, each stretch of the route line and each turn of it.
    engine::Ref<engine::SceneObject> iconTemplate;
    engine::Ref<engine::SceneObject> lineTemplate;
    engine::Ref<engine::SceneObject> connectorCircleTemplate;
};

} // namespace platform
