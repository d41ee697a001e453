#pragma once
// Shared by the UI tests: a world with its UI system, builders for canvases and placed
// widgets, and a probe whose reflected methods UI bindings can call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace uitest {

using engine::SceneObject;
using engine::UiRect;
using engine::UiVec2;

// Records what bindings and pointer hooks deliver to it. Registered in UiPointerTest.cpp.
class UiProbe : public engine::Behaviour {
public:
    int clicks = 0;
    std::vector<float> numbers;
    std::vector<bool> flags;
    std::vector<std::string> texts;
    std::vector<engine::PointerEvent> downs, drags;

    void Clicked() { ++clicks; }
    void TakeNumber(float v) { numbers.push_back(v); }
    void TakeFlag(bool v) { flags.push_back(v); }
    void TakeText(const std::string& v) { texts.push_back(v); }

    void OnPointerDown(const engine::PointerEvent& e) override { downs.push_back(e); }
    void OnDragged(const engine::PointerEvent& e) override { drags.push_back(e); }
};

// A binding to one of the probe's methods; no argument means the event's value is passed.
inline engine::UiBinding Call(UiProbe& probe, const std::string& method) {
    engine::UiBinding b;
    b.target = probe.Owner();
    b.typeName = "UiProbe";
    b.method = method;
    b.takesEventValue = method != "Clicked";
    return b;
}

class UiTest : public ::testing::Test {
protected:
    engine::World world;
    engine::UiSystem& ui = engine::UiSystem::Instance();
    engine::Input& input = world.input();

    SceneObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        SceneObject* o = world.CreateObject(name);
        o->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
        return o;
    }
    // An object placed by its top-left corner and size, in reference pixels of its parent.
    SceneObject* Place(SceneObject* parent, const std::string& name, UiRect r) {
        SceneObject* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o;
    }
    template <class T>
    T* PlaceWidget(SceneObject* parent, const std::string& name, UiRect r) {
        return Place(parent, name, r)->AddComponent<T>();
    }
    UiProbe* Probe(const std::string& name = "Probe") { return world.CreateObject(name)->AddComponent<UiProbe>(); }

    void Frame() { world.RunFrame(1.0f / 60.0f); }
    UiRect ScreenRect(SceneObject* o) { return ui.ScreenRectOf(*o).value_or(UiRect{-1, -1, -1, -1}); }
    bool Tap(float x, float y) {
        std::string error;
        return ui.Tap(x, y, error);
    }
};

inline void ExpectRectNear(const UiRect& actual, const UiRect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace uitest
