#include "missions/MissionFinish.h"

#include <optional>

#include "core/SceneObjectExtensions.h"
#include "core/Wallet.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"

using SceneObjectExtensions::SetActive;

namespace {
// The run the world last saw won; a later load of the scene is a new run.
struct MissionWins : engine::WorldService {
    std::optional<uint64_t> wonRun;
};

MissionWins& Wins() { return engine::World::Current().Service<MissionWins>(); }
} // namespace

void MissionFinish::ReadBalance() { dahiliPara = Wallet::Current().Balance(); }

bool MissionFinish::Won() const { return Wins().wonRun == engine::World::Current().ActiveSceneRun(); }

bool MissionFinish::Win() {
    if (Won()) return false;
    Wins().wonRun = engine::World::Current().ActiveSceneRun();
    SetActive(GorevTamamlandi, true);
    SetActive(DevredekiGorevObjesi, false);
    SetActive(ArabaKontrolCanvasi, false);
    SetActive(PauseMenuButonKaldir, false);

    const std::string payer = TypeName() + " on '" + Owner()->Path() + "'";
    if (SonrakiGorevKoduPrefsi.empty())
        engine::Log::Error(payer + ": SonrakiGorevKoduPrefsi is empty, no mission is opened");
    else
        engine::PrefsStore::Instance().SetInt(SonrakiGorevKoduPrefsi, SonrakiGorevAcikKapaliDegeri);
    // Through the wallet, so coins earned since the start are kept; a course without a reward
    // pays nothing, and a negative one is refused with an error line.
    if (ParaOdulu != 0) Wallet::Current().Earn(ParaOdulu, payer);
    if (rewardLabel) rewardLabel->text = ParaOdulu > 0 ? "+" + std::to_string(ParaOdulu) : "0";
    return true;
}
