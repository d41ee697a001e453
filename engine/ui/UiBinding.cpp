#include "ui/UiBinding.h"

#include "log/Log.h"

namespace engine {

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

    out.arg = ReadMethodArg(j.contains("arg") ? j["arg"] : Json(), method->arg, ctx, &out.objectArg);
    if (!j.contains("target")) ctx.Fail("a binding needs a \"target\"");
    FieldCodec<Ref<SceneObject>>::Read(j["target"], out.target, ctx);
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

Json FieldCodec<UiBinding>::Write(const UiBinding& b) {
    SceneObject* t = b.target.Get();
    return Json{{"target", t ? Json{{"ref", t->Path()}} : Json()}, {"call", b.typeName + "." + b.method}};
}

bool UiBinding::Invoke() const {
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
    if (m && m->arg == ArgKind::Object) return TypeRegistry::Get().Invoke(*component, method, objectArg);
    return TypeRegistry::Get().Invoke(*component, method, arg);
}

void InvokeAll(const std::vector<UiBinding>& bindings) {
    // A call may load a scene or destroy the widget; the list is copied so it stays valid.
    const std::vector<UiBinding> calls = bindings;
    for (const UiBinding& b : calls) b.Invoke();
}

} // namespace engine
