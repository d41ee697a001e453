/*
 * Shows one garage view by walking all five view fields and comparing each with the field asked
 * for.
 */
#include "garage/ModifiyeKamerasi.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

void ModifiyeKamerasi::ShowOnly(engine::Ref<engine::SceneObject> ModifiyeKamerasi::*view) {
    using M = ModifiyeKamerasi;
    for (auto member : {&M::AnaKamera, &M::Renk, &M::Plaka, &M::Spoiler, &M::ArabaSecimi}) {
        engine::SceneObject* o = (this->*member).Get();
        // An empty field is an error only when it is the view asked for; the other views are still
        // switched off then.
        if (o) o->SetActive(member == view);
        else if (member == view) engine::Log::Error("ModifiyeKamerasi on '" + Owner()->Path() + "': the view is not set");
    }
}

REFLECT_TYPE(ModifiyeKamerasi) {
    FIELD(AnaKamera);
    FIELD(Renk);
    FIELD(Plaka);
    FIELD(Spoiler);
    FIELD(ArabaSecimi);
    METHOD(AnaKamera111);
    METHOD(Renk111);
    METHOD(Plaka111);
    METHOD(Spoiler111);
    METHOD(ArabaSecimi111);
}
