/*
 * Wins the course when an object tagged as the car or the ball enters the zone, then makes sure
 * the pause marker is stored. The balance is read earlier, on the first frame.
 */
#include "missions/FinishScript.h"

#include <string>

#include "core/PrefsKeys.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kCarTag = "Araba";
constexpr const char* kBallTag = "Top";
} // namespace

void FinishScript::OnFirstFrame() { ReadBalance(); }

void FinishScript::OnZoneEnter(engine::Collider& other) {
    const std::string& tag = other.Owner()->Tag();
    if (tag != kCarTag && tag != kBallTag) return;
    // Further entries, such as the ball arriving after the car, stop here once the course is won.
    if (Won()) return;
    engine::Log::Info("Finish Çizgisine Çarptı");
    Win();
    // The pause menu writes the same marker when it is first built.
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    // Written only when the key is missing, so a value already stored is kept.
    if (!prefs.HasKey(Keys::PauseFirst)) prefs.SetInt(Keys::PauseFirst, 1);
}

REFLECT_TYPE(FinishScript) {
    t.Field(FinishScript::CompletePanelField, &FinishScript::GorevTamamlandi);
    FIELD(DevredekiGorevObjesi);
    FIELD(ArabaKontrolCanvasi);
    FIELD(PauseMenuButonKaldir);
    FIELD(dahiliPara);
    FIELD(ParaOdulu);
    FIELD(SonrakiGorevKoduPrefsi);
    FIELD(SonrakiGorevAcikKapaliDegeri);
    FIELD(rewardLabel);
}
