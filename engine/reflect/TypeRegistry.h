#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

// The single argument a reflected method may take.
enum class ArgKind { None, Int, Float, Bool, String, Object };
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Ref<SceneObject>>;
const char* ArgKindName(ArgKind kind);

struct FieldInfo {
    std::string name;
    const char* typeName;
    std::function<void(Component&, const Json&, const LoadContext&)> read;
    std::function<Json(const Component&)> write;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::optional<std::type_index> base;
    bool isBehaviour = false;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
};

// Every component type the data can name: its factory, fields and public methods. Filled by
// one REFLECT_TYPE declaration beside each class; read by the scene loader, UI bindings,
// CallLater, remote calls and scripts.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    void Add(TypeInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* TypeOf(const Component& component) const { return Find(typeid(component)); }
    const TypeInfo* BaseOf(const TypeInfo& type) const;
    std::vector<const TypeInfo*> All() const;

    // Fields and methods are looked up along the base chain.
    const FieldInfo* FindField(const TypeInfo& type, std::string_view name) const;
    const MethodInfo* FindMethod(const TypeInfo& type, std::string_view name) const;
    const MethodInfo* FindMethod(const Component& component, std::string_view name) const;
    // True when the component's type, or one of its bases, has this name.
    bool IsA(const Component& component, std::string_view typeName) const;

    // Calls a method by name; false (with a logged error) when it cannot.
    bool Invoke(Component& component, std::string_view method, const MethodArg& arg = {}) const;

private:
    std::unordered_map<std::string, TypeInfo> byName_;
    std::unordered_map<std::type_index, std::string> nameByType_;
};

// Converts an argument to what the method takes (int to float and the like); nullopt if it cannot.
std::optional<MethodArg> ConvertArg(const MethodArg& arg, ArgKind kind);
// Reads a method argument from scene data, resolving object references later through ctx.
MethodArg ReadMethodArg(const Json& j, ArgKind kind, const LoadContext& ctx, Ref<SceneObject>* objectSlot);

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, SceneObject*> || std::is_same_v<D, Ref<SceneObject>>) return ArgKind::Object;
    else static_assert(sizeof(A) == 0, "reflected methods take no argument or one int, float, bool, string or object");
}
template <class A>
decltype(auto) ArgFrom(const MethodArg& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, SceneObject*>) return std::get<Ref<SceneObject>>(arg).Get();
    else return std::get<D>(arg);
}
} // namespace detail

template <class T>
class TypeBuilder {
public:
    using Type = T;
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        return AddField<M>(name, [member](auto& c) -> auto& { return c.*member; });
    }

    // The array's items are fields `prefix`1, `prefix`2 ... in scene data: thirty course slots
    // are one array in code and still thirty named fields for the scene's author.
    template <class M, size_t N, class C>
    TypeBuilder& NumberedFields(const std::string& prefix, std::array<M, N> C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        for (size_t i = 0; i < N; ++i)
            AddField<M>(prefix + std::to_string(i + 1), [member, i](auto& c) -> auto& { return (c.*member)[i]; });
        return *this;
    }

    template <class R, class C>
    TypeBuilder& Method(const char* name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back(
            MethodInfo{name, ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class R, class C, class A>
    TypeBuilder& Method(const char* name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back(MethodInfo{name, detail::ArgKindOf<A>(), [fn](Component& c, const MethodArg& arg) {
                                               (static_cast<T&>(c).*fn)(detail::ArgFrom<A>(arg));
                                           }});
        return *this;
    }

    // Methods `prefix`1`suffix` ... `prefix``count``suffix`, each calling `fn` with its number:
    // thirty buttons bound by name, one method behind them.
    template <class R, class C>
    TypeBuilder& NumberedMethods(const std::string& prefix, const std::string& suffix, int count, R (C::*fn)(int)) {
        static_assert(std::is_base_of_v<C, T>);
        for (int n = 1; n <= count; ++n)
            info_.methods.push_back(MethodInfo{prefix + std::to_string(n) + suffix, ArgKind::None,
                                               [fn, n](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(n); }});
        return *this;
    }

    // Fields and methods of a registered base class are found through this type too.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = std::type_index(typeid(B));
        return *this;
    }

private:
    // `field` finds the member in an object of this type, const or not; the field is read into
    // and written from it with its type's codec.
    template <class M, class Access>
    TypeBuilder& AddField(std::string name, Access field) {
        info_.fields.push_back(FieldInfo{
            std::move(name), FieldCodec<M>::kName,
            [field](Component& c, const Json& j, const LoadContext& ctx) {
                FieldCodec<M>::Read(j, field(static_cast<T&>(c)), ctx);
            },
            [field](const Component& c) { return FieldCodec<M>::Write(field(static_cast<const T&>(c))); }});
        return *this;
    }

    TypeInfo& info_;
};

template <class T>
struct TypeRegistration {
    TypeRegistration(const char* name, void (*reflect)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        info.isBehaviour = std::is_base_of_v<Behaviour, T>;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        TypeBuilder<T> builder(info);
        reflect(builder);
        TypeRegistry::Get().Add(std::move(info));
    }
};

} // namespace engine

// Registers a component class under its own name, with the fields and methods listed in the
// block that follows:
//     REFLECT_TYPE(AnaMenu) { FIELD(Loading); METHOD(Basla); }
#define REFLECT_TYPE(Class)                                                                                   \
    static void ReflectType_##Class(::engine::TypeBuilder<Class>& t);                                         \
    [[maybe_unused]] static const ::engine::TypeRegistration<Class> typeRegistration_##Class(#Class,          \
                                                                                           &ReflectType_##Class); \
    static void ReflectType_##Class([[maybe_unused]] ::engine::TypeBuilder<Class>& t)
#define FIELD(name) t.Field(#name, &std::remove_reference_t<decltype(t)>::Type::name)
#define METHOD(name) t.Method(#name, &std::remove_reference_t<decltype(t)>::Type::name)
