#pragma once
// The real menu scene, pressed the way a player would press it.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Widgets.h"
#include "tests/GameWorld.h"

class MenuScene : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // What the first launch leaves behind, with a plate so its popup stays closed.
        prefs().SetInt("GOLF1SatinAlindimi", 1);
        prefs().SetInt("currentSelectedCar", 1);
        prefs().SetInt("DahiliPara", 1000);
        prefs().SetString("plaka", "RC 34");
        Load("Menu");
        Frames();
    }

    engine::SceneObject* At(const std::string& path) {
        engine::SceneObject* o = world.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Shown(const std::string& path) {
        engine::SceneObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    // A press as the player makes it: only a button on screen takes it.
    void Press(const std::string& path) {
        engine::SceneObject* o = At(path);
        ASSERT_NE(o, nullptr);
        auto* button = o->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->Click()) << path << " is not on screen";
        Frames();
    }
    // The reference fields of a component that the scene left empty.
    static std::vector<std::string> UnsetReferences(const engine::Component& c) {
        std::vector<std::string> unset;
        for (const auto& f : engine::TypeRegistry::Get().TypeOf(c)->fields) {
            const std::string type = f.typeName;
            if (type.find("reference") != std::string::npos && f.write(c).is_null()) unset.push_back(f.name);
        }
        return unset;
    }

    static std::string CarPanel(int number) {
        const std::string key = number == 8 ? "22" : std::to_string(number);
        return "Garage/Turntable/Golf-" + std::to_string(number) + "/ArabaUIAc" + key;
    }
};
