#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/UiVec2.h"
#include "platform/nav/RouteMapView.h"
#include "platform/nav/Storage.h"

namespace engine {
class Image;
class Mask;
class RectTransform;
}
namespace platform {
class RouteFinder;
class Storage;
}
class LevelMapSettings;

// The scene's map panel: the area's picture seen from above with the player, the route's
// target, fixed icons (checkpoints, quest zones...) and icons that follow moving things
// (chase cars). As a navigator (at start) it keeps the player in its middle, heading up, and
// turns the picture under it; as a minimap it shows the picture north-up, zoomed 1x to 3x by
// the wheel or a pinch and dragged about. M and N switch between them (the key of the mode
// showing hides the panel). The route finder on the same object draws the route on it.
//
// The UI's y runs down, so the picture's origin corner is its bottom left and icons stand
// anchored there, up being negative y.
class Map : public engine::Behaviour, public platform::RouteMapView {
public:
    static engine::Ref<Map> sceneInstance;

    engine::Ref<LevelMapSettings> levelMapSettings; // none: the area switched on says
    engine::Ref<platform::Storage> storage;
    engine::Ref<engine::RectTransform> playerIconOnMap, targetIconOnMap;
    engine::Ref<engine::SceneObject> selfObject;
    engine::Ref<engine::RectTransform> maskTransform, mapTransform, mapContainerTransform;
    engine::Ref<engine::Image> mapImage;
    engine::Ref<engine::Image> customNavigatorBG, customNavigatorFG;
    engine::Ref<engine::SceneObject> navigatorPlayerTransform;
    engine::Ref<platform::RouteFinder> navigator;
    float zoomValue = 1;
    engine::UiVec2 carUIPosition;
    bool workAsNavigator = false;
    engine::UiVec2 mapImageSize;
    float lastPlayerZoom = 1;
    std::vector<engine::Ref<engine::SceneObject>> iconsAddedToMap;
    std::vector<engine::Ref<engine::SceneObject>> TrackingIcons;
    std::vector<engine::Ref<engine::SceneObject>> TrackingIconsObject;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDragged(const engine::PointerEvent& event) override;
    void OnDestroyed() override;

    void SetupMapImage();
    engine::UiVec2 WorldToMinimapPosition(const engine::Vec3& worldPosition);
    void ShowAsNavigator();
    void ShowAsMinimap();
    void Zoom();
    void ApplyZoom();
    void MapPositionChange(engine::UiVec2 delta);
    void OnPointsPositionChanged();
    engine::SceneObject* AddObjectToMap(const engine::ImageRef& icon, const engine::Vec3& worldPosition,
                                        const std::string& iconName, engine::SceneObject* originalObj = nullptr);
    engine::SceneObject* AddObjectToMapAndTrack(const engine::ImageRef& icon, const engine::Vec3& worldPosition,
                                                const std::string& iconName, engine::SceneObject* originalObj);
    void RemoveObjectFromMap(const std::string& iconName);
    void RemoveObjectFromTrackingMap(const std::string& iconName);

    // Read by the route finder and the full-screen map.
    platform::Storage* MapStorage() override { return storage.Get(); }
    LevelMapSettings* GetLevelMapSettings();
    engine::UiVec2 RealMapScale();
    engine::Mask* mapMask() const;
    engine::UiVec2 minimapOffset() const;
    engine::Vec3 targetUIRealPosition() const;
    // Where the player's icon shows on the screen; asked for, it lays the UI out first, so no
    // frame pays for it unasked.
    engine::Vec3 carUIRealPosition() const;

    // The route finder's view of the map.
    engine::UiVec2 WorldToMapPixels(const engine::Vec3& world) override { return WorldToMinimapPosition(world); }
    engine::SceneObject* RoutePlayer() override;
    engine::SceneObject* MapPicture() override;
    bool WorksAsNavigator() const override { return workAsNavigator; }

private:
    engine::SceneObject* MakeIcon(const engine::ImageRef& icon, const engine::Vec3& worldPosition,
                                  const std::string& iconName);
    float PinchAxis();
    const LevelMapSettings* shownSettings_ = nullptr; // whose picture is up
    float lastPinch_ = 0;                             // fingers' distance last frame; 0 none
};
