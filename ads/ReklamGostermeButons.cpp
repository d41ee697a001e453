/*
 * Each button handler writes one log line. GarajReklam also switches the Loading object on and off
 * around its line, within the same call, and skips the switching when Loading is not set.
 */
#include "ads/ReklamGostermeButons.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

void ReklamGostermeButons::TamEkranReklamGoster() { engine::Log::Info("Tam Ekran Reklam Gösterildi"); }

void ReklamGostermeButons::GarajReklam() {
    if (auto* loading = Loading.Get()) loading->SetActive(true);
    engine::Log::Info("Garajın Tam Ekran Reklam Gösterildi");
    if (auto* loading = Loading.Get()) loading->SetActive(false);
}

void ReklamGostermeButons::OdulluVideoGoster() { engine::Log::Info("Ödüllü Video Gösterildi"); }


REFLECT_TYPE(ReklamGostermeButons) {
    FIELD(Loading);
    METHOD(TamEkranReklamGoster);
    METHOD(GarajReklam);
    METHOD(OdulluVideoGoster);
}
