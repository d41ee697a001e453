/*
 * Finds component types, fields and methods by name, and calls methods with arguments converted to
 * what they take. Each type's data is stored under its name, and a C++ type is first mapped to
 * that name. Invoke goes from the component's dynamic type along the base chain to a MethodInfo,
 * then through ConvertArg to the stored call. ReadMethodArg handles arguments that come from scene
 * data and reuses the field codecs.
 */
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an integer";
    case ArgKind::Float: return "a number";
    case ArgKind::Bool: return "true or false";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object";
    }
    return "?";
}

const char* JsonKindName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
    }
}

TypeRegistry& TypeRegistry::Get() {
    // A local static is built on the first call, so registrations running as static initialisers
    // in other source files can use it whatever order they run in.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(TypeInfo info) {
    nameByType_.insert_or_assign(info.type, info.name);
    // Copied out because info, its name included, is moved into the map. Adding a name again
    // replaces the earlier entry.
    std::string name = info.name;
    byName_.insert_or_assign(std::move(name), std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = nameByType_.find(type);
    return it == nameByType_.end() ? nullptr : Find(it->second);
}

// Null both when no base was declared and when the declared one is not registered; either way the
// walks below stop.
const TypeInfo* TypeRegistry::BaseOf(const TypeInfo& type) const { return type.base ? Find(*type.base) : nullptr; }

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (auto& [name, info] : byName_) all.push_back(&info);
    // The hash map has no dependable order, so sorting by name makes the list repeatable.
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return all;
}

const FieldInfo* TypeRegistry::FindField(const TypeInfo& type, std::string_view name) const {
    // Starting at the derived type lets its field hide one of the same name in a base.
    for (const TypeInfo* t = &type; t; t = BaseOf(*t)) {
        for (const FieldInfo& f : t->fields)
            if (f.name == name) return &f;
    }
    return nullptr;
}

const MethodInfo* TypeRegistry::FindMethod(const TypeInfo& type, std::string_view name) const {
    for (const TypeInfo* t = &type; t; t = BaseOf(*t)) {
        for (const MethodInfo& m : t->methods)
            if (m.name == name) return &m;
    }
    return nullptr;
}

const MethodInfo* TypeRegistry::FindMethod(const Component& component, std::string_view name) const {
    // An unregistered class finds nothing here, even when its base class is registered.
    const TypeInfo* type = TypeOf(component);
    return type ? FindMethod(*type, name) : nullptr;
}

bool TypeRegistry::IsA(const Component& component, std::string_view typeName) const {
    for (const TypeInfo* t = TypeOf(component); t; t = BaseOf(*t))
        if (t->name == typeName) return true;
    return false;
}

bool TypeRegistry::Invoke(Component& component, std::string_view method, const MethodArg& arg) const {
    const MethodInfo* m = FindMethod(component, method);
    if (!m) {
        Log::Error(component.TypeName() + " has no method '" + std::string(method) + "'");
        return false;
    }
    // The stored call takes its argument with std::get, which throws on the wrong alternative, so
    // the conversion has to succeed first.
    std::optional<MethodArg> converted = ConvertArg(arg, m->arg);
    if (!converted) {
        Log::Error(component.TypeName() + "." + std::string(method) + " takes " + ArgKindName(m->arg));
        return false;
    }
    m->invoke(component, *converted);
    return true;
}

// A missing argument (monostate) becomes the kind's zero value. Int and bool convert both ways,
// true to 1 and -3 to true, and int 7 becomes 7.0f, but a float is refused for Int and a bool for
// Float. None drops whatever was passed.
std::optional<MethodArg> ConvertArg(const MethodArg& arg, ArgKind kind) {
    switch (kind) {
    case ArgKind::None: return MethodArg{};
    case ArgKind::Int:
        if (auto* i = std::get_if<int>(&arg)) return *i;
        if (auto* b = std::get_if<bool>(&arg)) return int(*b);
        if (std::holds_alternative<std::monostate>(arg)) return 0;
        return std::nullopt;
    case ArgKind::Float:
        if (auto* f = std::get_if<float>(&arg)) return *f;
        if (auto* i = std::get_if<int>(&arg)) return float(*i);
        if (std::holds_alternative<std::monostate>(arg)) return 0.0f;
        return std::nullopt;
    case ArgKind::Bool:
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        if (std::holds_alternative<std::monostate>(arg)) return false;
        return std::nullopt;
    case ArgKind::String:
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        if (std::holds_alternative<std::monostate>(arg)) return std::string();
        return std::nullopt;
    case ArgKind::Object:
        if (auto* r = std::get_if<Ref<SceneObject>>(&arg)) return *r;
        if (std::holds_alternative<std::monostate>(arg)) return Ref<SceneObject>();
        return std::nullopt;
    }
    return std::nullopt;
}

// Stricter than ConvertArg: null for a number, bool or string is an error here, not a zero value.
MethodArg ReadMethodArg(const Json& j, ArgKind kind, const LoadContext& ctx, Ref<SceneObject>* objectSlot) {
    switch (kind) {
    case ArgKind::None:
        if (!j.is_null()) ctx.Fail("the method takes no argument");
        return {};
    case ArgKind::Int: { int v = 0; FieldCodec<int>::Read(j, v, ctx); return v; }
    case ArgKind::Float: { float v = 0; FieldCodec<float>::Read(j, v, ctx); return v; }
    case ArgKind::Bool: { bool v = false; FieldCodec<bool>::Read(j, v, ctx); return v; }
    case ArgKind::String: { std::string v; FieldCodec<std::string>::Read(j, v, ctx); return v; }
    case ArgKind::Object:
        if (!objectSlot) ctx.Fail("an object argument cannot be used here");
        FieldCodec<Ref<SceneObject>>::Read(j, *objectSlot, ctx);
        // An empty placeholder of the right kind: the target goes into *objectSlot, which the
        // caller has to use instead of this result.
        return Ref<SceneObject>();
    }
    return {};
}

// Component's reflected identity lives here so the core needs no registry of its own.
const TypeInfo* Component::Type() const { return TypeRegistry::Get().TypeOf(*this); }
std::string Component::TypeName() const {
    const TypeInfo* t = Type();
    // An unregistered class falls back to the compiler's own type name, whose form differs between
    // compilers.
    return t ? t->name : std::string(typeid(*this).name());
}

} // namespace engine
