/*
 * Puts the owner's icon on the scene's map by one of two paths: a fixed icon keyed by `mapId`, or
 * a tracked one keyed by the owner's name. Both paths share `isShown`, so while one icon is up
 * neither path adds another.
 */
#include "map/ObjectToDrawOnMap.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "map/Map.h"

void ObjectToDrawOnMap::OnFirstFrame() {
    minimap = Map::sceneInstance;
    if (isAi) {
        ShowEnemyOnMap();
        return;
    }
    // A networked car that is no enemy is the player's own, or shows once it turns out to be
    // another player's (ShowAsEnemy).
    if (!Owner()->GetComponentByTypeName("NetworkCarSync")) ShowOnMap();
}

void ObjectToDrawOnMap::ShowOnMap() {
    if (isShown || !minimap) return;
    minimap->AddObjectToMap(icon, Owner()->WorldPosition(), mapId);
    isShown = true;
}

void ObjectToDrawOnMap::HideFromMap() {
    if (!isShown || !minimap) return;
    minimap->RemoveObjectFromMap(mapId);
    isShown = false;
}

// Looks the map up itself, so it also works when ShowAsEnemy runs before the first frame has set
// `minimap`.
void ObjectToDrawOnMap::ShowEnemyOnMap() {
    minimap = Map::sceneInstance;
    if (isShown || !minimap) return;
    minimap->AddObjectToMapAndTrack(icon, Owner()->WorldPosition(), Owner()->Name(), Owner());
    isShown = true;
}

void ObjectToDrawOnMap::HideEnemyFromMap() {
    minimap = Map::sceneInstance;
    if (!isShown || !minimap) return;
    minimap->RemoveObjectFromTrackingMap(Owner()->Name());
    isShown = false;
}

// `isAi` is set first: if this comes before OnFirstFrame, that call takes the tracking branch too,
// and `isShown` stops a second icon.
void ObjectToDrawOnMap::ShowAsEnemy() {
    isAi = true;
    ShowEnemyOnMap();
}

void ObjectToDrawOnMap::OnDestroyed() { HideEnemyFromMap(); }

REFLECT_TYPE(ObjectToDrawOnMap) {
    FIELD(mapId);
    FIELD(icon);
    FIELD(isAi);
    METHOD(ShowOnMap);
    METHOD(HideFromMap);
    METHOD(ShowEnemyOnMap);
    METHOD(HideEnemyFromMap);
    METHOD(ShowAsEnemy);
}
