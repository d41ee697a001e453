#include "RampsLevelPopup.h"

#include "CareerKeys.h"
#include "prefs/PrefsStore.h"
#include "reflect/TypeRegistry.h"

void RampsLevelPopup::OnActivated() {
    if (!engine::PrefsStore::Instance().HasKey(CareerKeys::AllMegaRampLevelsUnlocked) && UnlockAllLevelsPopup)
        UnlockAllLevelsPopup->SetActive(true);
}

REFLECT_TYPE(RampsLevelPopup) { FIELD(UnlockAllLevelsPopup); }
