/*
 * Stores the chosen language number, then loads the configured scene.
 */
#include "core/DilSecimi.h"

#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

void DilSecimi::Choose(int language) {
    // Stored before the load, so labels starting in the loaded scene already read the new number.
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
