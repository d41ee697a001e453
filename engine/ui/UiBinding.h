#pragma once
#include <string>
#include <vector>

#include "reflect/TypeRegistry.h"

namespace engine {

// One call a UI event makes: {"target": {"ref": "Canvas/Menu"}, "call": "AnaMenu.Basla",
// "arg": 3}. The target's first component of the named type gets the call, whether or not it
// is active, as a button may show a hidden panel.
struct UiBinding {
    Ref<SceneObject> target;
    std::string typeName;
    std::string method;
    MethodArg arg;
    Ref<SceneObject> objectArg; // the argument, for methods that take an object

    // False, with a logged error, when the target is gone or lacks the method.
    bool Invoke() const;
};

template <>
struct FieldCodec<UiBinding> {
    static constexpr const char* kName = "UI binding";
    static void Read(const Json& j, UiBinding& out, const LoadContext& ctx);
    static Json Write(const UiBinding& b);
};

// Runs each binding in order; a binding that fails does not stop the ones after it.
void InvokeAll(const std::vector<UiBinding>& bindings);

} // namespace engine
