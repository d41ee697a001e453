/*
 * Registers the Loading field and four methods whose bodies are empty.
 */
#include "ads/ReklamScript.h"

#include "engine/reflect/TypeRegistry.h"

REFLECT_TYPE(ReklamScript) {
    FIELD(Loading);
    METHOD(BannerReklamYukle);
    METHOD(InterstitialReklamYukle);
    METHOD(RewardedReklamYukle);
    METHOD(ReklamIstegiOlustur);
}
