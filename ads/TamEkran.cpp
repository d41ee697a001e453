/*
 * Writes one log line when called and registers the component for reflection.
 */
#include "ads/TamEkran.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

void TamEkran::ReklamGoster() { engine::Log::Info("Tam Ekran Reklam Gösterildi"); }

REFLECT_TYPE(TamEkran) {
    FIELD(reklamObjesi);
    METHOD(ReklamGoster);
}
