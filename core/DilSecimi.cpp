#include "DilSecimi.h"

#include "GameContext.h"
#include "PrefsKeys.h"
#include "prefs/PrefsStore.h"
#include "reflect/TypeRegistry.h"

void DilSecimi::Choose(int language) {
    engine::PrefsStore::Instance().SetInt(Keys::DilAyari, language);
    SceneRouting::LoadImmediately(YuklenecekScene);
}

REFLECT_TYPE(DilSecimi) {
    FIELD(YuklenecekScene);
    METHOD(TurkceButon);
    METHOD(IngilizceButon);
    METHOD(AlmancaButon);
    METHOD(ItalyancaButon);
    METHOD(FransizcaButon);
    METHOD(PortekizButon);
}
