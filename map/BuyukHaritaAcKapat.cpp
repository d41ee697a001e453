/*
 * Shows or hides the big map object and, with it, mutes and slows the whole game. Closing sets
 * time scale and volume to 1, whatever they were before.
 */
#include "map/BuyukHaritaAcKapat.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// One real second moves the game on by a millionth of a second.
constexpr float kOpenTimeScale = 0.000001f;
}

void BuyukHaritaAcKapat::BuyukHaritayiAc() {
    if (BuyukHarita) BuyukHarita->SetActive(true);
    engine::AudioListener::SetVolume(0);
    engine::World::Current().time().timeScale = kOpenTimeScale;
}

void BuyukHaritaAcKapat::BuyukHaritayiKapat() {
    if (BuyukHarita) BuyukHarita->SetActive(false);
    engine::World::Current().time().timeScale = 1;
    engine::AudioListener::SetVolume(1);
}

REFLECT_TYPE(BuyukHaritaAcKapat) {
    FIELD(BuyukHarita);
    METHOD(BuyukHaritayiAc);
    METHOD(BuyukHaritayiKapat);
}
