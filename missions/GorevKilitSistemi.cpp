#include "missions/GorevKilitSistemi.h"

#include "core/PrefsKeys.h"
#include "core/SceneObjectExtensions.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

// A missing lock key reads 0, so a mission the first run never opened stays hidden too.
void GorevKilitSistemi::OnFirstFrame() {
    const engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    for (int mission = 1; mission <= Keys::MissionCount; ++mission)
        if (prefs.GetInt(Keys::GorevKilit(mission)) == 0) SceneObjectExtensions::SetActive(Gorev[size_t(mission - 1)], false);
}

REFLECT_TYPE(GorevKilitSistemi) { t.NumberedFields("Gorev", &GorevKilitSistemi::Gorev); }
