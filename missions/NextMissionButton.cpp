/*
 * Works out which mission follows the stored one and either starts it through GorevSecimi or loads
 * the menu.
 */
#include "missions/NextMissionButton.h"

#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "missions/GorevSecimi.h"

int NextMissionButton::NextMission() const {
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    // After mission 3 this gives 4. After mission 30 it gives 31, and with no mission stored 0 + 1
    // = 1; both fall outside 2..30 and return 0.
    const int next = prefs.GetInt(Keys::gorev) + 1;
    if (next < 2 || next > Keys::MissionCount) return 0;
    // A locked mission is not offered, as its entry on the list is not.
    if (prefs.GetInt(Keys::GorevKilit(next)) == 0) return 0;
    const GorevSecimi* secim = Secim.Get();
    if (!secim || !secim->Gorev[size_t(next - 1)].Get()) return 0;
    return next;
}

void NextMissionButton::SelectNext() {
    const int next = NextMission();
    if (next == 0) {
        engine::Log::Info("No next mission to play: back to the menu");
        SceneRouting::LoadThroughLoader(SceneNames::Menu);
        return;
    }
    // Secim is set here: NextMission returns 0 without it.
    Secim->Select(next);
}

REFLECT_TYPE(NextMissionButton) {
    FIELD(Secim);
    METHOD(SelectNext);
}
