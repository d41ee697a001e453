#pragma once
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

// One call a UI event makes: {"target": {"ref": "Canvas/Menu"}, "call": "AnaMenu.Basla",
// "arg": 3}. The target's first component of the named type gets the call, whether or not it
// is active, as a button may show a hidden panel.
//
// A method that takes a number, a flag or a text may leave "arg" out: it then gets the
// event's own value, the slider's new value, the toggle's state or the field's text, so one
// Options.SetVolume serves the slider that drives it.
struct UiBinding {
    Ref<SceneObject> target;
    std::string typeName;
    std::string method;
    MethodArg arg;
    Ref<SceneObject> objectArg; // the argument, for methods that take an object
    bool takesEventValue = false;

    // False, with a logged error, when the target is gone or lacks the method, or when the
    // binding wants the event's value and the event has none (a click).
    bool Invoke(const MethodArg& eventValue = {}) const;
};

template <>
struct FieldCodec<UiBinding> {
    static constexpr const char* kName = "UI binding";
    static void Read(const Json& j, UiBinding& out, const LoadContext& ctx);
    static Json Write(const UiBinding& b);
};

// Runs each binding in order; a binding that fails does not stop the ones after it.
void InvokeAll(const std::vector<UiBinding>& bindings, const MethodArg& eventValue = {});

} // namespace engine
