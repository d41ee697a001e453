/*
 * Places the player, the target and the icons on the area's picture and shows it in one of two
 * ways: a navigator that turns around the player, or a minimap the user can drag and zoom. World
 * positions become picture positions through the active LevelMapSettings, so the picture must be
 * set up before anything is placed. OnFrame handles keys, zoom and the picture's turn, OnLateFrame
 * moves the tracked icons, and changes to the view are passed on to the route finder.
 */
#include "map/Map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "map/LevelMapSettings.h"
#include "map/MapGeometry.h"
#include "map/RoutePlayerMarker.h"
#include "platform/nav/RouteFinder.h"
#include "platform/nav/Storage.h"
#include "platform/nav/UiCopy.h"

// Set by OnCreated and cleared by OnDestroyed, so it can be empty between scenes; FullMapView
// tests it each frame.
engine::Ref<Map> Map::sceneInstance;

namespace {
constexpr float kIconPixels = 45;
// A pinch of this many screen pixels counts as one notch of the wheel.
constexpr float kPinchPixelsPerNotch = 60;

// Gives (0, 0, 0) when the object is missing or has no screen rectangle, so a caller cannot tell
// that from a real corner position.
engine::Vec3 ScreenCentreOf(engine::SceneObject* object) {
    if (!object) return {};
    auto rect = engine::UiSystem::Instance().ScreenRectOf(*object);
    if (!rect) return {};
    const engine::UiVec2 c = rect->Center();
    return {c.x, c.y, 0};
}
} // namespace

void Map::OnCreated() {
    workAsNavigator = false;
    sceneInstance = this;
    navigator = Owner()->GetComponent<platform::RouteFinder>();
    if (engine::Mask* mask = mapMask()) mask->SetEnabled(true);
    if (platform::Storage* s = storage.Get()) {
        if (auto* icon = playerIconOnMap ? playerIconOnMap->Owner()->GetComponent<engine::Image>() : nullptr)
            icon->sprite = s->playerIcon;
        if (auto* icon = targetIconOnMap ? targetIconOnMap->Owner()->GetComponent<engine::Image>() : nullptr)
            icon->sprite = s->targetIcon;
    }
}

void Map::OnFirstFrame() {
    SetupMapImage();
    // ShowAsNavigator flips the panel's active state. Switching it off first makes that flip end
    // with the panel shown, however the scene was saved.
    if (selfObject) selfObject->SetActive(false);
    ShowAsNavigator();
}

void Map::OnDestroyed() {
    // Another map may have registered itself already; its entry must stay.
    if (sceneInstance == this) sceneInstance.Reset();
}

LevelMapSettings* Map::GetLevelMapSettings() {
    // The scene's own choice while its area is up; else the area switched on now. A scene
    // holding the city and the career courses shows the one being played: the last in scene
    // order, as a parking level lies in the city and comes after it.
    if (LevelMapSettings* own = levelMapSettings.Get(); own && own->Owner()->activeInHierarchy()) return own;
    const auto& live = engine::World::Current().ActiveComponents<LevelMapSettings>();
    if (!live.empty()) return live.back();
    // No area is switched on: the scene's own choice serves even while inactive, and may be null.
    return levelMapSettings.Get();
}

engine::UiVec2 Map::RealMapScale() {
    LevelMapSettings* settings = GetLevelMapSettings();
    return settings ? settings->realMapScale : engine::UiVec2{};
}

void Map::SetupMapImage() {
    LevelMapSettings* settings = GetLevelMapSettings();
    // Remembered even when null, so that OnFrame sets the picture up again only when the area
    // changes, not on every frame.
    shownSettings_ = settings;
    const engine::ImageRef sprite = settings ? settings->mapSprite : nullptr;
    if (mapImage) mapImage->sprite = sprite;
    // One map unit is one pixel of the sprite: a 1024 by 512 picture gives a size of {1024, 512}.
    // Without a sprite the size is zero, which WorldToMinimapPosition takes as "not set up yet".
    mapImageSize = sprite ? engine::UiVec2{float(sprite->width), float(sprite->height)} : engine::UiVec2{};
    if (mapTransform) mapTransform->sizeDelta = mapImageSize;
    if (mapContainerTransform) mapContainerTransform->sizeDelta = mapImageSize;
}

engine::UiVec2 Map::WorldToMinimapPosition(const engine::Vec3& worldPosition) {
    // Lets icons be added before the first frame has set up the picture.
    if (mapImageSize.x == 0 && mapImageSize.y == 0) SetupMapImage();
    LevelMapSettings* settings = GetLevelMapSettings();
    if (!settings) return {};
    return mapmath::WorldToMap(worldPosition, settings->baseOffset, settings->realMapScale, mapImageSize);
}

engine::SceneObject* Map::RoutePlayer() {
    // Kept once found; until then each call searches again.
    if (!navigatorPlayerTransform) navigatorPlayerTransform = RoutePlayerMarker::FindPlayer();
    return navigatorPlayerTransform.Get();
}

engine::SceneObject* Map::MapPicture() { return mapTransform ? mapTransform->Owner() : nullptr; }

engine::Mask* Map::mapMask() const {
    return maskTransform ? maskTransform->Owner()->GetComponent<engine::Mask>() : nullptr;
}

engine::UiVec2 Map::minimapOffset() const { return mapTransform ? mapTransform->anchoredPosition : engine::UiVec2{}; }

engine::Vec3 Map::carUIRealPosition() const {
    return ScreenCentreOf(playerIconOnMap ? playerIconOnMap->Owner() : nullptr);
}

engine::Vec3 Map::targetUIRealPosition() const {
    return ScreenCentreOf(targetIconOnMap ? targetIconOnMap->Owner() : nullptr);
}

void Map::OnFrame() {
    engine::World& world = engine::World::Current();
    engine::Input& input = world.input();
    platform::Storage* s = storage.Get();
    // Keys are read before the check for a hidden panel, or a hidden map could not be opened by
    // key.
    if (s) {
        if (input.GetKeyDown(s->showMapKey)) ShowAsMinimap();
        if (input.GetKeyDown(s->showNavigatorKey)) ShowAsNavigator();
    }
    // Only the minimap zooms by hand; the navigator keeps the zoom set when it was opened.
    if (!workAsNavigator && selfObject && selfObject->activeInHierarchy()) Zoom();
    if (!selfObject || !selfObject->activeInHierarchy()) return;

    // Another area came up (a career course after the city): its picture takes over.
    if (GetLevelMapSettings() != shownSettings_) SetupMapImage();

    engine::SceneObject* player = RoutePlayer();
    // Without a player the marks stay as they were; the keys, the zoom and the picture have been
    // handled by now.
    if (!player) return;
    carUIPosition = WorldToMinimapPosition(player->WorldPosition());
    const float yaw = mapmath::YawOf(player->Forward());
    const float offset = s ? s->busIconAngleOffset : 0;
    if (playerIconOnMap) {
        playerIconOnMap->anchoredPosition = mapmath::OnPicture(carUIPosition);
        // A child of the picture: under the turning navigator its heading shows up the screen.
        playerIconOnMap->rotation = offset - yaw;
    }
    if (targetIconOnMap) {
        // Without a route finder there is no target either, and the icon is hidden.
        const bool hasTarget = navigator && navigator->HasTarget();
        targetIconOnMap->Owner()->SetActive(hasTarget);
        if (hasTarget) targetIconOnMap->anchoredPosition = mapmath::OnPicture(navigator->targetUIPoint());
    }
    if (workAsNavigator && mapTransform) {
        // The pivot is worked out from the player's place on the picture and then put at the
        // anchor, so the picture turns about the player. With yaw 90 and no icon offset the
        // picture turns 90 and the player icon -90, which add up to 0: it points up.
        mapTransform->pivot = mapmath::NavigatorPivot(carUIPosition, mapImageSize);
        mapTransform->anchoredPosition = {0, 0};
        mapTransform->rotation = yaw;
        // The navigator's view changes each frame, so the route finder is told each frame; the
        // minimap tells it from Zoom and OnDragged.
        OnPointsPositionChanged();
    }
    // The other marks stand upright on the screen however the picture turns under them.
    const float upright = workAsNavigator ? -yaw : 0;
    if (targetIconOnMap) targetIconOnMap->rotation = upright;
    for (const auto* icons : {&iconsAddedToMap, &TrackingIcons}) {
        for (const auto& icon : *icons) {
            if (auto* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr) rect->rotation = upright;
        }
    }
}

void Map::OnLateFrame() {
    // An icon and the object it follows share one index in the two lists. Stopping at the shorter
    // one keeps the lookup in range.
    for (size_t i = 0; i < TrackingIcons.size() && i < TrackingIconsObject.size(); ++i) {
        engine::SceneObject* followed = TrackingIconsObject[i].Get();
        engine::SceneObject* icon = TrackingIcons[i].Get();
        if (!followed || !icon) continue; // left where it was
        if (auto* rect = icon->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = mapmath::OnPicture(WorldToMinimapPosition(followed->WorldPosition()));
    }
}

void Map::OnDragged(const engine::PointerEvent& event) {
    if (workAsNavigator || !storage || !storage->allowDragMapByMouse) return;
    // The finger moves in screen pixels; the picture under the mask in the canvas's own.
    float perPixel = 1;
    if (maskTransform) {
        auto shown = engine::UiSystem::Instance().ScreenRectOf(*maskTransform->Owner());
        // A mask 400 units wide that covers 800 screen pixels gives 0.5, so a drag of 10 pixels
        // moves the map by 5 units. The width's ratio serves both directions.
        if (shown && shown->width > 0) perPixel = maskTransform->Size().x / shown->width;
    }
    MapPositionChange(engine::UiVec2{event.delta.x, event.delta.y} * perPixel);
}

void Map::ShowAsNavigator() {
    if (selfObject) selfObject->SetActive(!selfObject->activeSelf());
    workAsNavigator = true;
    // A minimap dragged aside would leave the player off the navigator's middle.
    if (mapContainerTransform) mapContainerTransform->anchoredPosition = {0, 0};
    // lastPlayerZoom is left alone, so the minimap comes back at the zoom the user last gave it.
    zoomValue = storage ? storage->navigatorZoom : 1.5f;
    ApplyZoom();
    if (customNavigatorBG) customNavigatorBG->SetEnabled(true);
    if (customNavigatorFG) customNavigatorFG->SetEnabled(true);
}

void Map::ShowAsMinimap() {
    if (selfObject) selfObject->SetActive(!selfObject->activeSelf());
    if (mapContainerTransform) mapContainerTransform->anchoredPosition = {0, 0};
    // Undoes what the navigator did to the picture in OnFrame: its pivot at the player and its
    // turn.
    if (mapTransform) {
        mapTransform->anchoredPosition = {0, 0};
        mapTransform->pivot = {0.5f, 0.5f};
        mapTransform->rotation = 0;
    }
    // Anchors at opposite corners with no extra size stretch the mask over its whole parent.
    if (maskTransform) {
        maskTransform->anchoredPosition = {0, 0};
        maskTransform->sizeDelta = {0, 0};
        maskTransform->pivot = {0.5f, 0.5f};
        maskTransform->anchorMin = {0, 0};
        maskTransform->anchorMax = {1, 1};
    }
    workAsNavigator = false;
    zoomValue = lastPlayerZoom;
    ApplyZoom();
    if (customNavigatorBG) customNavigatorBG->SetEnabled(false);
    if (customNavigatorFG) customNavigatorFG->SetEnabled(false);
}

float Map::PinchAxis() {
    engine::Input& input = engine::World::Current().input();
    if (input.TouchCount() != 2) {
        lastPinch_ = 0;
        return 0;
    }
    std::vector<engine::Vec3> fingers;
    // The two touches need not have ids 0 and 1, so ids 0 to 15 are tried until two are found.
    for (int id = 0; fingers.size() < 2 && id < 16; ++id)
        if (input.GetTouch(id)) fingers.push_back(input.TouchPosition(id));
    // Both on the map: two thumbs on the steering and the pedals are no pinch.
    auto area = maskTransform ? engine::UiSystem::Instance().ScreenRectOf(*maskTransform->Owner()) : std::nullopt;
    const bool onMap = fingers.size() == 2 && area && area->Contains({fingers[0].x, fingers[0].y}) &&
                       area->Contains({fingers[1].x, fingers[1].y});
    if (!onMap) {
        lastPinch_ = 0;
        return 0;
    }
    const float distance = std::hypot(fingers[0].x - fingers[1].x, fingers[0].y - fingers[1].y);
    // A lastPinch_ of 0 means no pinch was under way, so the first frame only records the distance
    // and gives 0. After that, fingers going from 200 to 230 pixels apart give 30 / 60 = 0.5
    // notch, and closing fingers give a negative value.
    const float axis = lastPinch_ > 0 ? (distance - lastPinch_) / kPinchPixelsPerNotch : 0;
    lastPinch_ = distance;
    return axis;
}

void Map::Zoom() {
    engine::World& world = engine::World::Current();
    const float axis = world.input().ScrollDelta() + PinchAxis();
    // Real time: the minimap answers while the game stands still under the full map.
    zoomValue = mapmath::ZoomAfter(zoomValue, axis, world.time().unscaledDeltaTime,
                                   storage ? storage->mapZoomSpeed : 1);
    lastPlayerZoom = zoomValue;
    ApplyZoom();
    // A move by nothing runs ClampDrag again, since the limits depend on the scale. It has to
    // follow ApplyZoom, because MapPositionChange reads the scale from the container.
    MapPositionChange({0, 0});
}

void Map::ApplyZoom() {
    if (mapContainerTransform) mapContainerTransform->Owner()->SetLocalScale(engine::Vec3::One() * zoomValue);
    OnPointsPositionChanged();
}

void Map::MapPositionChange(engine::UiVec2 delta) {
    if (mapContainerTransform) {
        const float scale = mapContainerTransform->Owner()->LocalScale().x;
        mapContainerTransform->anchoredPosition =
            mapmath::ClampDrag(mapContainerTransform->anchoredPosition + delta, mapImageSize, scale);
    }
    OnPointsPositionChanged();
}

void Map::OnPointsPositionChanged() {
    platform::RouteFinder* finder = navigator.Get();
    // Only a finder that works on its own thread is told of the change.
    if (finder && finder->UsesWorkerThread()) finder->PointsPositionChanged();
}

engine::SceneObject* Map::MakeIcon(const engine::ImageRef& icon, const engine::Vec3& worldPosition,
                                   const std::string& iconName) {
    // Both Add methods pass this null on and record nothing.
    if (!mapTransform) return nullptr;
    // On the picture's layer of icons where it has one: over the route, under the player.
    engine::SceneObject* layer = mapTransform->Owner()->FindChild("Icons");
    if (!layer) layer = mapTransform->Owner();
    engine::Image* image = platform::CopyUiObject(storage ? storage->iconTemplate.Get() : nullptr, *layer, iconName);
    image->sprite = icon;
    auto* rect = image->Owner()->GetComponent<engine::RectTransform>();
    rect->anchoredPosition = mapmath::OnPicture(WorldToMinimapPosition(worldPosition));
    // A mapIconsScaling of 2 makes the icon 90 units wide and high.
    const float side = kIconPixels * (storage ? storage->mapIconsScaling : 1);
    rect->sizeDelta = {side, side};
    return image->Owner();
}

// The icon is placed once and OnLateFrame does not move it; the object passed in is not used.
engine::SceneObject* Map::AddObjectToMap(const engine::ImageRef& icon, const engine::Vec3& worldPosition,
                                         const std::string& iconName, engine::SceneObject*) {
    engine::SceneObject* made = MakeIcon(icon, worldPosition, iconName);
    if (made) iconsAddedToMap.push_back(made);
    return made;
}

engine::SceneObject* Map::AddObjectToMapAndTrack(const engine::ImageRef& icon, const engine::Vec3& worldPosition,
                                                 const std::string& iconName, engine::SceneObject* originalObj) {
    engine::SceneObject* made = MakeIcon(icon, worldPosition, iconName);
    if (made) {
        // Both lists grow together, which keeps their indices paired. With a null originalObj the
        // icon stays where it was first placed.
        TrackingIcons.push_back(made);
        TrackingIconsObject.push_back(originalObj);
    }
    return made;
}

namespace {
// The first entry that still exists and bears the name, or -1.
int FirstLive(const std::vector<engine::Ref<engine::SceneObject>>& icons, const std::string& name) {
    // Names may repeat: the oldest match wins, so each removal takes one icon and a second of the
    // same name needs another call.
    for (size_t i = 0; i < icons.size(); ++i) {
        engine::SceneObject* icon = icons[i].Get();
        if (icon && !icon->IsPendingDestroy() && icon->Name() == name) return int(i);
    }
    return -1;
}
} // namespace

void Map::RemoveObjectFromMap(const std::string& iconName) {
    const int i = FirstLive(iconsAddedToMap, iconName);
    if (i < 0) return;
    // Destroyed before the erase, which drops the list's reference to it.
    engine::World::Current().Destroy(iconsAddedToMap[size_t(i)].Get());
    iconsAddedToMap.erase(iconsAddedToMap.begin() + i);
}

void Map::RemoveObjectFromTrackingMap(const std::string& iconName) {
    const int i = FirstLive(TrackingIcons, iconName);
    if (i < 0) return;
    engine::World::Current().Destroy(TrackingIcons[size_t(i)].Get());
    TrackingIcons.erase(TrackingIcons.begin() + i);
    // The followed object goes too, or later icons would follow the wrong one: taking B out of A,
    // B, C must leave C paired with its own object.
    if (size_t(i) < TrackingIconsObject.size()) TrackingIconsObject.erase(TrackingIconsObject.begin() + i);
}

// The icon lists are not registered; the Add methods fill them while the game runs.
REFLECT_TYPE(Map) {
    FIELD(levelMapSettings);
    FIELD(storage);
    FIELD(playerIconOnMap);
    FIELD(targetIconOnMap);
    FIELD(selfObject);
    FIELD(maskTransform);
    FIELD(mapTransform);
    FIELD(mapContainerTransform);
    FIELD(mapImage);
    FIELD(customNavigatorBG);
    FIELD(customNavigatorFG);
    FIELD(navigatorPlayerTransform);
    FIELD(zoomValue);
    FIELD(workAsNavigator);
    METHOD(ShowAsNavigator);
    METHOD(ShowAsMinimap);
}

// Pure data read by Map, so it has fields and no methods to register.
REFLECT_TYPE(LevelMapSettings) {
    FIELD(baseOffset);
    FIELD(realMapScale);
    FIELD(mapSprite);
}
