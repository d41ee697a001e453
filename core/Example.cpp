#include "Example.h"

#include "GameContext.h"
#include "loading/SceneLoader.h"
#include "reflect/TypeRegistry.h"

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
