/*
 * Converts fields between JSON and C++ values, with a codec chosen at compile time from the
 * field's type. Codecs nest: the enum codec goes through int, while lists and plain structs call
 * the codec of each item or member and extend LoadContext::field, so an error names the exact
 * spot. A bad value ends in LoadContext::Fail, which throws. A component reference is only parsed
 * here; a later fix-up finds the target and writes through the field's address, so the field has
 * to stay in place until the fix-ups have run.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

using Json = nlohmann::json;

// How a field's C++ type reads from scene data and writes back out. Specialised below for the
// value types behaviours use; a plain struct gets one by declaring
//     static void Reflect(StructBuilder<Self>& s) { s.Field("name", &Self::name); ... }
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct StructBuilder;

// True when T has a static Reflect that accepts its own builder. This is what selects the struct
// codec at the end of the file.
template <class T>
concept ReflectedStruct = requires(StructBuilder<T>& b) { T::Reflect(b); };

const char* JsonKindName(const Json& j);

// A number as a float; fails for anything else and for numbers past a float's range, whose
// conversion is undefined rather than infinite.
float ReadFloat(const Json& j, const LoadContext& ctx);

template <>
struct FieldCodec<int> {
    // TypeBuilder::AddField stores this pointer in FieldInfo::typeName without copying the text,
    // so it has to point at something with static lifetime, as a literal does.
    static constexpr const char* kName = "integer";
    static void Read(const Json& j, int& out, const LoadContext& ctx) {
        // The unsigned test has to come first, because is_number_integer() is also true for
        // unsigned values and would send them to the signed read.
        if (j.is_number_unsigned()) {
            // Read as unsigned: above 2^63 the signed read wraps to a small negative number.
            auto v = j.get<unsigned long long>();
            if (v > uint64_t(INT32_MAX)) ctx.Fail("integer out of range");
            out = int(v);
        } else if (j.is_number_integer()) {
            auto v = j.get<long long>();
            if (v < INT32_MIN || v > INT32_MAX) ctx.Fail("integer out of range");
            out = int(v);
        } else if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>()) {
            // Whole numbers written as 3.0 or 3e2; range-checked before the cast, which is
            // undefined for values an int cannot hold.
            const double v = j.get<double>();
            // Infinity equals its own truncation, so it gets this far and is stopped here. NaN
            // equals nothing and falls to the last branch, as does 2.5.
            if (v < INT32_MIN || v > INT32_MAX) ctx.Fail("integer out of range");
            out = int(v);
        } else {
            ctx.Fail(std::string("expected an integer, found ") + JsonKindName(j));
        }
    }
    static Json Write(const int& v) { return v; }
};

template <>
struct FieldCodec<float> {
    static constexpr const char* kName = "number";
    static void Read(const Json& j, float& out, const LoadContext& ctx) { out = ReadFloat(j, ctx); }
    static Json Write(const float& v) { return v; }
};

template <>
struct FieldCodec<double> {
    static constexpr const char* kName = "number";
    static void Read(const Json& j, double& out, const LoadContext& ctx) {
        if (!j.is_number()) ctx.Fail(std::string("expected a number, found ") + JsonKindName(j));
        out = j.get<double>();
    }
    static Json Write(const double& v) { return v; }
};

template <>
struct FieldCodec<bool> {
    static constexpr const char* kName = "boolean";
    static void Read(const Json& j, bool& out, const LoadContext& ctx) {
        // Besides true and false, the integers 0 and 1 are accepted; 1.0 is held as a float and is
        // refused.
        if (j.is_boolean()) out = j.get<bool>();
        // Compared as JSON numbers: get<int>() would truncate 4294967297 to 1.
        else if (j.is_number_integer() && (j == 0 || j == 1)) out = j == 1;
        else ctx.Fail(std::string("expected true or false, found ") + JsonKindName(j));
    }
    static Json Write(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* kName = "string";
    static void Read(const Json& j, std::string& out, const LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail(std::string("expected a string, found ") + JsonKindName(j));
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

// Stored as a number, so reordering enumerators changes what existing data means. Reading shares
// the int codec's range check, and a number matching no enumerator is kept as it is.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kName = "integer";
    static void Read(const Json& j, E& out, const LoadContext& ctx) {
        int v = 0;
        FieldCodec<int>::Read(j, v, ctx);
        out = E(v);
    }
    static Json Write(const E& v) { return int(v); }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr const char* kName = "vector [x, y, z]";
    static void Read(const Json& j, Vec3& out, const LoadContext& ctx);
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Rotations are written as Euler angles in degrees, [pitch x, yaw y, roll z].
template <>
struct FieldCodec<Quat> {
    static constexpr const char* kName = "rotation [x, y, z] in degrees";
    static void Read(const Json& j, Quat& out, const LoadContext& ctx);
    static Json Write(const Quat& q);
};

// Colours are [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static constexpr const char* kName = "colour";
    static void Read(const Json& j, Color& out, const LoadContext& ctx);
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// An object reference: {"ref": "Canvas/Menu"} or null.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static constexpr const char* kName = "object reference";
    static void Read(const Json& j, Ref<SceneObject>& out, const LoadContext& ctx);
    static Json Write(const Ref<SceneObject>& r);
};

void ReadReferencePath(const Json& j, const LoadContext& ctx, std::string& path, std::string& typeName);
Component* FindComponentForReference(SceneObject& object, const std::string& typeName, const LoadContext& ctx);

// A component reference: {"ref": "Canvas/Menu", "type": "AnaMenu"}; the type may be left out
// when the field's own type picks the component.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* kName = "component reference";
    static void Read(const Json& j, Ref<T>& out, const LoadContext& ctx) {
        // Cleared first, so null in the data leaves an empty reference, and the old target is not
        // kept while the new one is pending.
        out.Reset();
        std::string path, typeName;
        ReadReferencePath(j, ctx, path, typeName);
        if (path.empty() && j.is_null()) return;
        // The lambda runs after Read has returned, so it copies the local typeName. DeferResolve
        // fails by itself when the path finds nothing, so target is not null here.
        ctx.DeferResolve(path, [&out, typeName](SceneObject* target, const LoadContext& where) {
            T* found = nullptr;
            if (!typeName.empty()) {
                found = dynamic_cast<T*>(FindComponentForReference(*target, typeName, where));
                if (!found) where.Fail("component '" + typeName + "' is not of the field's type");
            } else {
                found = target->GetComponent<T>();
                if (!found) where.Fail("object '" + target->Path() + "' has no component of the field's type");
            }
            out = Ref<T>(found);
        });
    }
    // The type is not written, so reading this back picks the component by the field's own type.
    // An empty reference becomes null.
    static Json Write(const Ref<T>& r) {
        T* t = r.Get();
        return t ? Json{{"ref", t->Owner()->Path()}} : Json();
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* kName = "list";
    static void Read(const Json& j, std::vector<T>& out, const LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail(std::string("expected a list, found ") + JsonKindName(j));
        // Clearing before resizing gives each item a fresh default instead of its old contents.
        // The full size is set before the first item is read, because reference items keep the
        // address of their slot and a growing vector would move them.
        out.clear();
        out.resize(j.size());
        // The copy keeps the scope and the fix-up list, so references inside items still work;
        // only the field name changes, for example from "slots" to "slots[2]".
        LoadContext item = ctx;
        for (size_t i = 0; i < j.size(); ++i) {
            item.field = ctx.field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(j[i], out[i], item);
        }
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(FieldCodec<T>::Write(item));
        return out;
    }
};

// Fields of a plain struct, declared by the struct itself.
template <class T>
struct StructBuilder {
    struct FieldEntry {
        std::string name;
        std::function<void(const Json&, T&, const LoadContext&)> read;
        std::function<Json(const T&)> write;
    };
    std::vector<FieldEntry> fields;

    template <class M>
    StructBuilder& Field(const char* name, M T::*member) {
        // Only a pointer to member is captured, so one entry serves every T object. Names should
        // be unique: reading takes the first entry with a name, while writing keeps the last.
        fields.push_back({name,
                          [member](const Json& j, T& obj, const LoadContext& ctx) {
                              FieldCodec<M>::Read(j, obj.*member, ctx);
                          },
                          [member](const T& obj) { return FieldCodec<M>::Write(obj.*member); }});
        return *this;
    }
    static const StructBuilder& Instance() {
        // Built on first use and shared from then on. C++ runs the initialisation of a local
        // static once even with several threads, and the result is const.
        static const StructBuilder built = [] {
            StructBuilder b;
            T::Reflect(b);
            return b;
        }();
        return built;
    }
};

template <ReflectedStruct T>
struct FieldCodec<T> {
    static constexpr const char* kName = "object";
    // Goes by the keys in the data, not by the declared fields: a field the data leaves out keeps
    // the value it had in out. A failure part way leaves the fields read before it changed.
    static void Read(const Json& j, T& out, const LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail(std::string("expected an object, found ") + JsonKindName(j));
        const auto& builder = StructBuilder<T>::Instance();
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto field = std::find_if(builder.fields.begin(), builder.fields.end(),
                                      [&](auto& f) { return f.name == it.key(); });
            // Extended before the unknown-field check, so that error names the offending key too,
            // as in "stats.sped".
            LoadContext inner = ctx;
            inner.field = ctx.field + "." + it.key();
            if (field == builder.fields.end()) inner.Fail("unknown field");
            field->read(it.value(), out, inner);
        }
    }
    static Json Write(const T& v) {
        Json out = Json::object();
        for (const auto& f : StructBuilder<T>::Instance().fields) out[f.name] = f.write(v);
        return out;
    }
};

} // namespace engine
