#pragma once
#include <array>
#include <string>

#include "engine/reflect/FieldCodec.h"

namespace engine {

// Enum fields of the UI read from their names ("MiddleCenter") so scene files stay readable;
// the number still works, as for every other enum field. `Names` lists the names in value order.
template <class E, size_t N>
struct UiEnumCodec {
    static void Read(const Json& j, E& out, const LoadContext& ctx, const std::array<const char*, N>& names) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            for (size_t i = 0; i < N; ++i)
                if (s == names[i]) {
                    out = E(i);
                    return;
                }
            std::string known;
            for (size_t i = 0; i < N; ++i) known += (i ? ", " : "") + std::string(names[i]);
            ctx.Fail("unknown value '" + s + "'; expected one of " + known);
        }
        int v = 0;
        FieldCodec<int>::Read(j, v, ctx);
        if (v < 0 || size_t(v) >= N) ctx.Fail("value " + std::to_string(v) + " is out of range");
        out = E(v);
    }
    static Json Write(E v, const std::array<const char*, N>& names) {
        const size_t i = size_t(v);
        return i < N ? Json(names[i]) : Json(int(v));
    }
};

} // namespace engine
