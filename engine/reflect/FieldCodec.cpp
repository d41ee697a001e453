/*
 * Converts JSON values to engine fields, and rotations and object references back to JSON. Readers
 * check the shape of a value first and report a mismatch through the load context's Fail; the code
 * after a check uses the value as if it had passed, so it relies on Fail not returning. Object
 * references travel as paths, and a read hands the path to the context, whose callback fills in
 * the field.
 */
#include "engine/reflect/FieldCodec.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/reflect/TypeRegistry.h"

namespace engine {
float ReadFloat(const Json& j, const LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail(std::string("expected a number, found ") + JsonKindName(j));
    const double v = j.get<double>();
    // Written as a negated comparison so that NaN fails too. A double such as 1e39 is rejected
    // here because it would not fit in a float.
    if (!(std::fabs(v) <= double(std::numeric_limits<float>::max()))) ctx.Fail("number out of range");
    return float(v);
}

void FieldCodec<Vec3>::Read(const Json& j, Vec3& out, const LoadContext& ctx) {
    if (!j.is_array() || j.size() != 3) ctx.Fail(std::string("expected [x, y, z], found ") + JsonKindName(j));
    out = {ReadFloat(j[0], ctx), ReadFloat(j[1], ctx), ReadFloat(j[2], ctx)};
}

void FieldCodec<Quat>::Read(const Json& j, Quat& out, const LoadContext& ctx) {
    if (!j.is_array() || j.size() != 3) ctx.Fail(std::string("expected Euler angles [x, y, z], found ") + JsonKindName(j));
    out = Quat::Euler(Vec3{ReadFloat(j[0], ctx), ReadFloat(j[1], ctx), ReadFloat(j[2], ctx)});
}

Json FieldCodec<Quat>::Write(const Quat& q) {
    Vec3 e = q.ToEuler();
    return Json::array({e.x, e.y, e.z});
}

void FieldCodec<Color>::Read(const Json& j, Color& out, const LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Alpha starts at 255, so the six-digit form comes out opaque.
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        bool ok = s.size() == 7 || s.size() == 9;
        if (ok && s[0] == '#') {
            n = s.size() == 9 ? std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a)
                              : std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
        }
        // n stays 0 when the leading '#' is missing, so the count check catches that case as well.
        if (!ok || n != (s.size() == 9 ? 4 : 3)) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // "#FF8000" scans as 255, 128, 0 and becomes about (1, 0.502, 0, 1).
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected a colour [r, g, b] or [r, g, b, a]");
    // Array channels are taken as given, neither divided by 255 nor clamped.
    out = {ReadFloat(j[0], ctx), ReadFloat(j[1], ctx), ReadFloat(j[2], ctx), j.size() == 4 ? ReadFloat(j[3], ctx) : 1.0f};
}

void ReadReferencePath(const Json& j, const LoadContext& ctx, std::string& path, std::string& typeName) {
    // Cleared first, so a null reference leaves both strings empty.
    path.clear();
    typeName.clear();
    if (j.is_null()) return;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
        ctx.Fail(std::string("expected a reference {\"ref\": \"path\"} or null, found ") + JsonKindName(j));
    path = j["ref"].get<std::string>();
    if (j.contains("type")) {
        if (!j["type"].is_string()) ctx.Fail("a reference's type must be a string");
        typeName = j["type"].get<std::string>();
        if (!TypeRegistry::Get().Find(typeName)) ctx.Fail("unknown component type '" + typeName + "'");
    }
    // A misspelt key fails the load instead of being silently ignored.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "ref" && it.key() != "type") ctx.Fail("unknown key '" + it.key() + "' in a reference");
}

Component* FindComponentForReference(SceneObject& object, const std::string& typeName, const LoadContext& ctx) {
    Component* c = object.GetComponentByTypeName(typeName);
    if (!c) ctx.Fail("object '" + object.Path() + "' has no component '" + typeName + "'");
    return c;
}

void FieldCodec<Ref<SceneObject>>::Read(const Json& j, Ref<SceneObject>& out, const LoadContext& ctx) {
    out.Reset();
    std::string path, typeName;
    ReadReferencePath(j, ctx, path, typeName);
    if (j.is_null()) return;
    // The callback holds out by reference, so the field must stay alive at the same address until
    // it runs.
    ctx.DeferResolve(path, [&out](SceneObject* target, const LoadContext&) { out = Ref<SceneObject>(target); });
}

Json FieldCodec<Ref<SceneObject>>::Write(const Ref<SceneObject>& r) {
    SceneObject* o = r.Get();
    // An empty reference is written as null, which Read accepts.
    return o ? Json{{"ref", o->Path()}} : Json();
}

} // namespace engine
