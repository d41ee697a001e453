#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/ImageCodec.h"

class Map;

// Shows its object on the scene's map: a fixed icon named `mapId` where it stands, or, for a
// computer-driven car or another player (`isAi`), an icon that follows it. Any prefab or scene
// object can carry one; the picture comes from the data.
class ObjectToDrawOnMap : public engine::Behaviour {
public:
    std::string mapId = "IconName";
    engine::ImageRef icon;
    engine::Ref<Map> minimap;
    bool isShown = false;
    bool isAi = false;

    void OnFirstFrame() override;
    void OnDestroyed() override;

    void ShowOnMap();
    void HideFromMap();
    void ShowEnemyOnMap();
    void HideEnemyFromMap();
    // Another player's car, seen from here: it shows as one to follow.
    void ShowAsEnemy();
};
