#pragma once
// A scene's map panel built in code, as the game scene lays it out: a 200 x 200 panel whose mask
// holds the zoomed container and the turning picture, the player's and the target's icons on
// the picture, and the area's settings: a 1024 x 1024 picture of the square from world
// (-500, -500) to (500, 500).
#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "map/LevelMapSettings.h"
#include "map/Map.h"
#include "platform/nav/RouteFinder.h"
#include "platform/nav/Storage.h"

namespace maptest {

struct MapPanel {
    Map* map = nullptr;
    platform::RouteFinder* finder = nullptr;
    platform::Storage* storage = nullptr;
    LevelMapSettings* settings = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* picture = nullptr;
};

inline engine::RectTransform* Rect(engine::World& world, const char* name, engine::SceneObject* parent) {
    return world.CreateObject(name, parent)->AddComponent<engine::RectTransform>();
}

inline MapPanel BuildMapPanel(engine::World& world, engine::UiVec2 panelTopLeft = {100, 100}) {
    MapPanel m;
    engine::SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* area = world.CreateObject("Area");
    m.settings = area->AddComponent<LevelMapSettings>();
    m.settings->baseOffset = {-500, -500};
    m.settings->realMapScale = {1000, 1000};
    m.settings->mapSprite = std::make_shared<engine::Image2D>(1024, 1024);
    m.storage = world.CreateObject("MapStorage")->AddComponent<platform::Storage>();
    m.storage->iconTemplate = world.CreateObject("IconTemplate");

    // The holder stays up so the keys still reach the map while its panel is hidden.
    engine::RectTransform* holder = Rect(world, "MapHolder", canvas);
    holder->Stretch();
    holder->sizeDelta = {0, 0};
    engine::RectTransform* panel = Rect(world, "Panel", holder->Owner());
    panel->anchorMin = panel->anchorMax = {0, 0};
    panel->pivot = {0, 0};
    panel->anchoredPosition = panelTopLeft;
    panel->sizeDelta = {200, 200};
    engine::RectTransform* mask = Rect(world, "Mask", panel->Owner());
    mask->Stretch();
    mask->sizeDelta = {0, 0};
    mask->Owner()->AddComponent<engine::Mask>();
    mask->Owner()->AddComponent<engine::Image>();
    engine::RectTransform* container = Rect(world, "Container", mask->Owner());
    engine::RectTransform* picture = Rect(world, "Picture", container->Owner());
    auto* image = picture->Owner()->AddComponent<engine::Image>();
    Rect(world, "RouteLine", picture->Owner())->Stretch();
    auto icon = [&](const char* name) {
        engine::RectTransform* r = Rect(world, name, picture->Owner());
        r->anchorMin = r->anchorMax = {0, 1};
        r->sizeDelta = {45, 45};
        r->Owner()->AddComponent<engine::Image>();
        return r;
    };
    engine::RectTransform* player = icon("PlayerIcon");
    engine::RectTransform* target = icon("TargetIcon");

    m.finder = holder->Owner()->AddComponent<platform::RouteFinder>();
    m.map = holder->Owner()->AddComponent<Map>();
    m.map->levelMapSettings = m.settings;
    m.map->storage = m.storage;
    m.map->playerIconOnMap = player;
    m.map->targetIconOnMap = target;
    m.map->selfObject = panel->Owner();
    m.map->maskTransform = mask;
    m.map->mapTransform = picture;
    m.map->mapContainerTransform = container;
    m.map->mapImage = image;
    // Its fields are set after it was created, as a scene load would have them before.
    m.map->OnCreated();
    m.panel = panel->Owner();
    m.picture = picture->Owner();
    return m;
}

} // namespace maptest
