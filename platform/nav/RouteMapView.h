#pragma once
#include "engine/math/Vec3.h"
#include "engine/ui/UiVec2.h"

namespace engine {
class SceneObject;
}

namespace platform {

class Storage;

// What the route finder needs of the map it draws on: where a world point falls on the map
// picture, which object stands for the player, and the picture's rectangle to draw in.
class RouteMapView {
public:
    virtual ~RouteMapView() = default;
    // Pixels of the map picture from its origin corner, x along world x and y along world z.
    virtual engine::UiVec2 WorldToMapPixels(const engine::Vec3& world) = 0;
    // The object the route is planned from; null while there is none.
    virtual engine::SceneObject* RoutePlayer() = 0;
    // The map picture's UI object: the line's stretches become its children.
    virtual engine::SceneObject* MapPicture() = 0;
    virtual Storage* MapStorage() = 0;
    virtual bool WorksAsNavigator() const = 0;
};

} // namespace platform
