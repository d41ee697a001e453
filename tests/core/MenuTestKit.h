#pragma once
// Small menu and garage scenes built in the test: objects start inactive so a test can wire
// their fields the way scene data would before any hook runs, then switch them on.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "tests/GameWorld.h"

class MenuWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        logMark = engine::Log::NextSequence();
    }

    // An inactive object at the root of the active scene or under `parent`.
    engine::SceneObject* Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }
    // A plain object standing for a panel, mark or model, shown or hidden to start with.
    engine::SceneObject* Panel(const std::string& name, bool active, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        o->SetActive(active);
        return o;
    }

    // Log lines since the test started (or since the last ForgetLog).
    bool Logged(const std::string& text) { return engine::Log::ContainsSince(text, logMark); }
    bool LoggedLine(const std::string& text) {
        for (const auto& line : engine::Log::LinesSince(logMark))
            if (line.text == text) return true;
        return false;
    }
    void ForgetLog() { logMark = engine::Log::NextSequence(); }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }

    uint64_t logMark = 0;
};
