#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace platform::avatar {

// The on-foot camera: behind and above the character it follows, looking at a point at head
// height, following smoothly. Dragging the HUD's touch pad, or the mouse with its right button
// held, orbits it about the character; it never goes through walls, pulling in at once to
// what a sphere swept back from the character meets and easing out again. The character it
// follows may change at any time (`character`, or SetCharacter); it tells that character's
// controller to walk relative to this view.
class AvatarCamera : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> character;
    float distance = 4.0f;    // metres from the point looked at
    float pivotHeight = 1.6f; // metres above the character's feet, the point looked at
    float pitch = 15.0f;      // degrees looking down
    float minPitch = -30.0f, maxPitch = 70.0f;
    float degreesPerPixel = 0.25f; // orbit per pixel dragged
    float followDamping = 12.0f;   // per second
    float returnDamping = 4.0f;    // per second, easing out after a wall let go
    float collisionRadius = 0.2f;  // metres
    float minDistance = 0.5f;      // metres
    int collisionLayers = -1;      // what it keeps out of
    float snapDistance = 20.0f;    // farther than this from its place, it cuts there

    void SetCharacter(engine::SceneObject* followed);
    // Degrees about the vertical the camera looks along (0: along +Z).
    float Yaw() const { return yaw_; }
    void Orbit(float yawDegrees, float pitchDegrees);
    // How far it stands from the point it looks at now, after walls.
    float CurrentDistance() const { return currentDistance_; }

    void OnActivated() override;
    void OnLateFrame() override;

private:
    engine::Vec3 OrbitInput();
    void Place(engine::SceneObject& followed, float dt);

    engine::Ref<engine::SceneObject> followed_; // the character it was placed behind
    float yaw_ = 0;
    engine::Vec3 pivot_;
    float currentDistance_ = 0;
    bool placed_ = false;
    bool mouseHeld_ = false;
    engine::Vec3 lastMouse_;
};

} // namespace platform::avatar
