#include "core/OyunModuSecimi.h"

#include "core/PrefsKeys.h"
#include "core/SceneObjectExtensions.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

using SceneObjectExtensions::SetActive;

// Runs at creation, before any settings behaviour's first frame, so a mission's scenery
// switches are already on when the scenery is shown or hidden.
void OyunModuSecimi::OnCreated() {
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    const int missions = prefs.GetInt(Keys::GorevSistemi);
    if (missions == 1) {
        // A mission's course is laid out among the scenery, so all of it is shown.
        for (const char* key : Keys::SceneryGroups) prefs.SetInt(key, 1);
        SetActive(GorevGeriSayaci, true);
        SetActive(GorevTespitObjesi, true);
        engine::Log::Info("Görev sistemi açık");
    } else if (missions == 0) {
        SetActive(GorevGeriSayaci, false);
        SetActive(GorevTespitObjesi, false);
        engine::Log::Info("Görev sistemi kapalı");
    }
}

REFLECT_TYPE(OyunModuSecimi) {
    FIELD(GorevGeriSayaci);
    FIELD(GorevTespitObjesi);
    FIELD(AnaGorevObjesi);
}
