#include "RampsLevelPopup.h"

#include "core/PrefsKeys.h"
#include "prefs/PrefsStore.h"
#include "reflect/TypeRegistry.h"

void RampsLevelPopup::OnActivated() {
    if (!engine::PrefsStore::Instance().HasKey(Keys::AllMegaRampLevelsUnlocked) && UnlockAllLevelsPopup)
        UnlockAllLevelsPopup->SetActive(true);
}

REFLECT_TYPE(RampsLevelPopup) { FIELD(UnlockAllLevelsPopup); }
