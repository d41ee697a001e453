/*
 * On activation, shows the unlock panel unless the AllMegaRampLevelsUnlocked key exists; the key's
 * stored value is not read.
 */
#include "career/RampsLevelPopup.h"

#include "career/CareerKeys.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

void RampsLevelPopup::OnActivated() {
    if (!engine::PrefsStore::Instance().HasKey(CareerKeys::AllMegaRampLevelsUnlocked) && UnlockAllLevelsPopup)
        UnlockAllLevelsPopup->SetActive(true);
}

REFLECT_TYPE(RampsLevelPopup) { FIELD(UnlockAllLevelsPopup); }
