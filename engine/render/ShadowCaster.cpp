/*
 * Decides which object a shadow caster counts as part of, by following parent links upwards.
 */
#include "engine/render/ShadowCaster.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

const SceneObject* ShadowCasterBody(const SceneObject& caster) {
    // This search runs to the root before behaviours are considered, so a distant Rigidbody
    // outranks a nearer behaviour.
    for (const SceneObject* o = &caster; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (TypeRegistry::Get().IsA(*c, "Rigidbody")) return o;
    for (const SceneObject* o = &caster; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (dynamic_cast<const Behaviour*>(c.get()) && !dynamic_cast<const MeshRenderer*>(c.get())) return o;
    const SceneObject* top = &caster;
    while (top->Parent()) top = top->Parent();
    return top;
}

// A null object gives false, as the walk never starts.
bool IsPartOf(const SceneObject* object, const SceneObject* body) {
    for (const SceneObject* o = object; o; o = o->Parent())
        if (o == body) return true;
    return false;
}

} // namespace engine
