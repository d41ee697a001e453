#include "core/ilkBaslangicKod.h"

#include "core/PrefsKeys.h"
#include "core/Wallet.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

using engine::PrefsStore;

namespace {
constexpr int kStartingCoins = 1000;
} // namespace

void ilkBaslangicKod::OnCreated() {
    // Deactivated before its first frame, the set-up below never runs again.
    if (PrefsStore::Instance().GetInt(Keys::ilkacilis) == 1 && ilkAcilisKodu) ilkAcilisKodu->SetActive(false);
}

void ilkBaslangicKod::OnFirstFrame() {
    PrefsStore& prefs = PrefsStore::Instance();
    // However the scene wires it, an installation that was set up keeps its coins and settings.
    if (prefs.GetInt(Keys::ilkacilis) == 1) return;
    prefs.SetInt(Keys::ArabaSatinSecildimi, 0);
    prefs.SetInt(Keys::reklamkaldir, 0);
    prefs.SetInt(Keys::ArabaSatinAlindimi, 0);
    for (const char* key : Keys::CarOwnedFirstRunOrder) prefs.SetInt(key, 0);

    // The player owns the starter car and has it as the selected number, while the menu's
    // bought and selected flags stay 0 until the player confirms a car in the garage.
    const char* starterCar = Keys::CarOwned[0];
    if (prefs.GetInt(starterCar) == 0) {
        prefs.SetInt(starterCar, 1);
        prefs.SetInt(Keys::ArabaSatinSecildimi, 0);
        prefs.SetInt(Keys::reklamkaldir, 0);
        prefs.SetInt(Keys::ArabaSatinAlindimi, 0);
        prefs.SetInt(Keys::currentSelectedCar, 1);
    }
    Wallet::Current().StartWith(kStartingCoins);
    prefs.SetInt(Keys::kalite, 1);
    prefs.SetInt(Keys::kontrol, 1);
    for (const char* key : Keys::SceneryGroups) prefs.SetInt(key, 1);
    for (int mission = 1; mission <= Keys::MissionCount; ++mission) prefs.SetInt(Keys::GorevKilit(mission), 1);
    prefs.SetInt(Keys::ilkacilis, 1);
}

REFLECT_TYPE(ilkBaslangicKod) { FIELD(ilkAcilisKodu); }
