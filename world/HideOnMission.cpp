/*
 * Switches its own object off on the first frame when the stored game type is one of the two
 * careers.
 */
#include "world/HideOnMission.h"

#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

void HideOnMission::OnFirstFrame() {
    const int type = engine::PrefsStore::Instance().GetInt(Keys::GameplayType);
    if (type == GameContext::MegaRampCareer || type == GameContext::ParkingCareer) Owner()->SetActive(false);
}

REFLECT_TYPE(HideOnMission) {}
