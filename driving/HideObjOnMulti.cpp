/*
 * Reads the stored multiplayer setting once, at the first frame, and deactivates the owner when
 * the value is 1.
 */
#include "driving/HideObjOnMulti.h"

#include "driving/DrivingKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

void HideObjOnMulti::OnFirstFrame() {
    if (engine::PrefsStore::Instance().GetInt(DrivingKeys::isMultiplayer) == 1) Owner()->SetActive(false);
}

REFLECT_TYPE(HideObjOnMulti) {}
