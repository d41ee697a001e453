#include "core/ilkEkranDil.h"

#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

using engine::PrefsStore;

namespace {
constexpr int kEnglish = 2;
}

void ilkEkranDil::OnFirstFrame() {
    // Leaving the scene ends these calls, so a language picked in time is never overridden.
    if (PrefsStore::Instance().GetInt(Keys::ilkekran) == 1) CallLater("SecondStart", 4);
    else CallLater("IngilizceButon", 4);
    CallLater("ShowNative", 1);
}

void ilkEkranDil::ShowLoading() {
    if (engine::SceneObject* loading = Loading.Get()) loading->SetActive(true);
}

void ilkEkranDil::SecondStart() {
    ShowLoading();
    SceneRouting::LoadImmediately(YuklenecekScene);
}

void ilkEkranDil::ShowNative() {
    if (engine::SceneObject* panel = NativeScript.Get()) panel->SetActive(true);
}

void ilkEkranDil::ChooseLanguage(int language) {
    ShowLoading();
    PrefsStore& prefs = PrefsStore::Instance();
    // Past the first launch the player has settings of their own: a tap here only changes the
    // language, as the settings' language tab does, and goes on without the wait.
    if (prefs.GetInt(Keys::ilkekran) != 1) {
        for (const char* key : Keys::SceneryGroups) prefs.SetInt(key, 1);
        prefs.SetInt(Keys::FPSsayaci, 0);
        prefs.SetInt(Keys::kalite, language == kEnglish ? 1 : 2);
        prefs.SetInt(Keys::kontrol, 2);
        prefs.SetInt(Keys::ilkekran, 1);
        if (language == kEnglish) prefs.SetInt(Keys::PlayAsCop, 1);
    }
    prefs.SetInt(Keys::DilAyari, language);
    SceneRouting::LoadImmediately(YuklenecekScene);
}

REFLECT_TYPE(ilkEkranDil) {
    FIELD(YuklenecekScene);
    FIELD(Loading);
    FIELD(NativeScript);
    FIELD(titleNotif);
    FIELD(contentNotif);
    METHOD(SecondStart);
    METHOD(ShowNative);
    METHOD(TurkceButon);
    METHOD(IngilizceButon);
    METHOD(AlmancaButon);
    METHOD(ItalyancaButon);
    METHOD(FransizcaButon);
    METHOD(PortekizButon);
}
