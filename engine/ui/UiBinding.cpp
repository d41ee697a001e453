/*
 * Loads, saves and runs the calls that UI events make on scene objects. Read resolves the type and
 * method names while loading and decides whether the argument is fixed or comes from the event;
 * the check that the target has the component waits until the tree exists. Invoke looks up the
 * object, component and method again on each call, since the target may have gone since then, and
 * converts the event's value to the kind the method takes.
 */
#include "engine/ui/UiBinding.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine {

// Relies on Fail not returning: the lines after each check use what it has just checked, such as
// the type and method pointers.
void FieldCodec<UiBinding>::Read(const Json& j, UiBinding& out, const LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a binding {\"target\", \"call\", \"arg\"}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
            ctx.Fail("unknown key '" + it.key() + "' in a binding");
    if (!j.contains("call") || !j["call"].is_string()) ctx.Fail("a binding needs \"call\": \"Type.Method\"");
    const std::string call = j["call"].get<std::string>();
    const size_t dot = call.find('.');
    if (dot == std::string::npos) ctx.Fail("\"call\" must be \"Type.Method\", found '" + call + "'");
    out.typeName = call.substr(0, dot);
    out.method = call.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Get().Find(out.typeName);
    if (!type) ctx.Fail("unknown component type '" + out.typeName + "'");
    const MethodInfo* method = TypeRegistry::Get().FindMethod(*type, out.method);
    if (!method) ctx.Fail(out.typeName + " has no method '" + out.method + "'");

    // Leaving out "arg" means the event's value only for methods that take a plain value. A method
    // with no argument, or one that takes an object, still goes through ReadMethodArg, with a null
    // Json if "arg" is absent.
    out.takesEventValue = !j.contains("arg") && method->arg != ArgKind::None && method->arg != ArgKind::Object;
    if (!out.takesEventValue) out.arg = ReadMethodArg(j.contains("arg") ? j["arg"] : Json(), method->arg, ctx, &out.objectArg);
    if (!j.contains("target")) ctx.Fail("a binding needs a \"target\"");
    FieldCodec<Ref<SceneObject>>::Read(j["target"], out.target, ctx);
    // Copied so the deferred check can own the name; it runs later, when out may have moved or
    // gone.
    const std::string typeName = out.typeName;
    // The target must carry the component the call names; checked once the tree exists.
    if (!j["target"].is_null()) {
        std::string path, unused;
        ReadReferencePath(j["target"], ctx, path, unused);
        ctx.DeferResolve(path, [typeName](SceneObject* target, const LoadContext& where) {
            if (!target->GetComponentByTypeName(typeName))
                where.Fail("binding target '" + target->Path() + "' has no " + typeName);
        });
    }
}

// Leaving "arg" out for event-driven bindings is what makes Read set takesEventValue again. A
// missing target is written as null, which Read accepts without the component check.
Json FieldCodec<UiBinding>::Write(const UiBinding& b) {
    SceneObject* t = b.target.Get();
    Json out{{"target", t ? Json{{"ref", t->Path()}} : Json()}, {"call", b.typeName + "." + b.method}};
    if (b.takesEventValue) return out;
    if (const auto* i = std::get_if<int>(&b.arg)) out["arg"] = *i;
    else if (const auto* f = std::get_if<float>(&b.arg)) out["arg"] = *f;
    else if (const auto* v = std::get_if<bool>(&b.arg)) out["arg"] = *v;
    else if (const auto* s = std::get_if<std::string>(&b.arg)) out["arg"] = *s;
    else if (SceneObject* o = b.objectArg.Get()) out["arg"] = Json{{"ref", o->Path()}};
    return out;
}

namespace {
// The event's value as the method takes it; a slider's float reaches an int method rounded.
std::optional<MethodArg> EventArgument(const MethodArg& value, ArgKind kind) {
    // No value, as from a click, gives nullopt, which Invoke reports as an error.
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    // Handled before ConvertArg so the value is rounded: 2.6 becomes 3, and halves go away from
    // zero, so 2.5 also becomes 3.
    if (const auto* f = std::get_if<float>(&value); f && kind == ArgKind::Int) return int(std::lround(*f));
    if (const auto* f = std::get_if<float>(&value); f && kind == ArgKind::Bool) return *f != 0;
    return ConvertArg(value, kind);
}
} // namespace

bool UiBinding::Invoke(const MethodArg& eventValue) const {
    SceneObject* object = target.Get();
    if (!object) {
        Log::Error("UI binding " + typeName + "." + method + ": its target no longer exists");
        return false;
    }
    Component* component = object->GetComponentByTypeName(typeName);
    if (!component) {
        Log::Error("UI binding: " + object->Path() + " has no " + typeName);
        return false;
    }
    const MethodInfo* m = TypeRegistry::Get().FindMethod(*component, method);
    // Object methods take objectArg whatever the event carries, so this comes before the event
    // value is considered.
    if (m && m->arg == ArgKind::Object) return TypeRegistry::Get().Invoke(*component, method, objectArg);
    if (m && takesEventValue) {
        std::optional<MethodArg> value = EventArgument(eventValue, m->arg);
        if (!value) {
            Log::Error("UI binding " + typeName + "." + method + " takes " + ArgKindName(m->arg) +
                       " and has no \"arg\"; this event gives no value it can pass");
            return false;
        }
        return TypeRegistry::Get().Invoke(*component, method, *value);
    }
    // Reached with the fixed argument, by methods that take none, and when the method was not
    // found, which leaves the outcome to the registry's Invoke.
    return TypeRegistry::Get().Invoke(*component, method, arg);
}

void InvokeAll(const std::vector<UiBinding>& bindings, const MethodArg& eventValue) {
    // A call may load a scene or destroy the widget; the list is copied so it stays valid.
    const std::vector<UiBinding> calls = bindings;
    for (const UiBinding& b : calls) b.Invoke(eventValue);
}

} // namespace engine
