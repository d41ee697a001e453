/*
 * Casts a ray from the active camera through a screen point and returns the owner of the collider
 * it hits. Without a camera, a PhysicsWorld or a screen of positive size it returns null.
 */
#include "engine/ui/ScenePick.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine {

SceneObject* PickSceneObject(World& world, float x, float y, int width, int height) {
    Camera* camera = Camera::FindActive(world);
    auto* physics = dynamic_cast<PhysicsWorld*>(world.Physics());
    if (!camera || !physics || width <= 0 || height <= 0) return nullptr;
    // The ray through the pixel, in the camera's frame: +Z ahead, +X right, +Y up.
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float aspect = float(width) / float(height);
    // The middle of the screen gives (0, 0, 1), and the top edge gives y = tanHalf, since pixel
    // rows count downwards.
    const Vec3 local{(2 * x / float(width) - 1) * tanHalf * aspect, (1 - 2 * y / float(height)) * tanHalf, 1};
    const SceneObject* eye = camera->Owner();
    const Vec3 direction = eye->WorldRotation() * local.Normalized();
    const auto hit = physics->Raycast(eye->WorldPosition(), direction, camera->farClip);
    return hit && hit->collider ? hit->collider->Owner() : nullptr;
}

} // namespace engine
