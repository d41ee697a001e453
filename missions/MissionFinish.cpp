#include "missions/MissionFinish.h"

#include "core/SceneObjectExtensions.h"
#include "core/Wallet.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"

using SceneObjectExtensions::SetActive;

void MissionFinish::ReadBalance() { dahiliPara = Wallet::Current().Balance(); }

bool MissionFinish::Win() {
    if (won_) return false;
    won_ = true;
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
    return true;
}
