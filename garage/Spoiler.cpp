/*
 * Shows one of six spoiler objects to match the number in the store. Choose writes the number and
 * shows it at once, and OnFrame reads the same key again on each frame.
 */
#include "garage/Spoiler.h"

#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "garage/GarageKeys.h"

// Following the stored choice every frame keeps the preview right whoever changes the key.
void Spoiler::OnFrame() { ShowOnly(engine::PrefsStore::Instance().GetInt(GarageKeys::spoiler)); }

void Spoiler::Choose(int number) {
    engine::PrefsStore::Instance().SetInt(GarageKeys::spoiler, number);
    ShowOnly(number);
}

void Spoiler::ShowOnly(int number) {
    // A number outside 1 to 6 leaves the spoilers as they are instead of hiding them all.
    if (number < 1 || number > 6) return;
    const engine::Ref<engine::SceneObject> spoilers[] = {Ruzgarlik1, Ruzgarlik2, Ruzgarlik3,
                                                         Ruzgarlik4, Ruzgarlik5, Ruzgarlik6};
    // Number 3 switches on index 2, Ruzgarlik3, and switches the others off.
    for (int i = 0; i < 6; ++i)
        if (engine::SceneObject* o = spoilers[i].Get()) o->SetActive(i == number - 1);
}

REFLECT_TYPE(Spoiler) {
    FIELD(Ruzgarlik1);
    FIELD(Ruzgarlik2);
    FIELD(Ruzgarlik3);
    FIELD(Ruzgarlik4);
    FIELD(Ruzgarlik5);
    FIELD(Ruzgarlik6);
    METHOD(spoiler1);
    METHOD(spoiler2);
    METHOD(spoiler3);
    METHOD(spoiler4);
    METHOD(spoiler5);
    METHOD(spoiler6);
}
