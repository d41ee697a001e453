/*
 * Two button handlers load the same scene through the scene loader; they differ only in the flag
 * and the loading scene they pass.
 */
#include "core/Example.h"

#include "core/GameContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/loading/SceneLoader.h"

void Example::Loadlevel() {
    platform::SceneLoader::Instance().LoadLevel(SceneNames::BigScene, false, SceneNames::LoadScreen);
}

void Example::Loadlevel2() {
    platform::SceneLoader::Instance().LoadLevel(SceneNames::BigScene, true, SceneNames::LoadScreenPressToContinue);
}

REFLECT_TYPE(Example) {
    METHOD(Loadlevel);
    METHOD(Loadlevel2);
}
