#pragma once

namespace engine {

class SceneObject;
class World;

// The object of the first solid collider under a screen point (pixels, y down, on a screen of
// `width` x `height`), seen through the world's active camera; null when no camera is on or
// nothing is there. A press that misses the UI reaches the scene through this.
SceneObject* PickSceneObject(World& world, float x, float y, int width, int height);

} // namespace engine
