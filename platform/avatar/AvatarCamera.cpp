/*
 * Places a camera behind a followed character once per late frame: drags turn yaw and pitch, the
 * point looked at eases after the character, and a sphere cast shortens the distance at walls.
 * While placed_ is false, the next placing jumps straight to a pose behind the character, then
 * sets it. With no character the frame does nothing, so no drag is read.
 */
#include "platform/avatar/AvatarCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Angles.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/avatar/AvatarController.h"
#include "platform/avatar/TouchPad.h"
#include "platform/vehicle/MobileHud.h"

namespace platform::avatar {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {
constexpr int kRightMouseButton = 2;
constexpr float kWallGap = 0.05f; // metres kept in front of a wall
} // namespace

void AvatarCamera::SetCharacter(SceneObject* followed) {
    character = followed;
    placed_ = false;
}

// Yaw wraps into -180 to 180, so 170 plus 20 gives -170; pitch stops at its limits, and the clamp
// needs minPitch no greater than maxPitch.
void AvatarCamera::Orbit(float yawDegrees, float pitchDegrees) {
    yaw_ = std::remainder(yaw_ + yawDegrees, 360.0f);
    pitch = std::clamp(pitch + pitchDegrees, minPitch, maxPitch);
}

// Brought out again (the player leaves the car): it starts behind the character once more.
void AvatarCamera::OnActivated() {
    placed_ = false;
    // The next frame with the button held then only records the pointer, so movement made while
    // switched off causes no jump.
    mouseHeld_ = false;
}

// Pixels dragged this frame over the HUD's touch pad, or with the right mouse button held.
Vec3 AvatarCamera::OrbitInput() {
    Vec3 drag;
    if (MobileHud* hud = MobileHud::Instance(); hud && hud->IsLive()) {
        if (SceneObject* pad = hud->AvatarTouchPad.Get(); pad && pad->activeInHierarchy()) {
            if (auto* touchPad = pad->GetComponent<TouchPad>()) drag += touchPad->TakeDrag();
        }
    }
    const engine::Input& in = engine::World::Current().input();
    const bool held = in.GetPointer(kRightMouseButton);
    if (held && mouseHeld_) drag += in.PointerPosition() - lastMouse_;
    mouseHeld_ = held;
    lastMouse_ = in.PointerPosition();
    return drag;
}

void AvatarCamera::OnLateFrame() {
    SceneObject* followed = character.Get();
    if (!followed) return;
    if (followed != followed_.Get()) placed_ = false; // the field was pointed at someone else
    const Vec3 drag = OrbitInput();
    // Done before Place so the drag shows this frame; a first placing overwrites the yaw but keeps
    // the pitch.
    Orbit(drag.x * degreesPerPixel, drag.y * degreesPerPixel);
    Place(*followed, engine::World::Current().time().unscaledDeltaTime);
}

void AvatarCamera::Place(SceneObject& followed, float dt) {
    auto* controller = followed.GetComponent<AvatarController>();
    if (controller && controller->viewCamera.Get() != Owner()) controller->viewCamera = Owner();

    const Vec3 wantedPivot = followed.WorldPosition() + Vec3::Up() * pivotHeight;
    if (!placed_) {
        // Behind the character, the way it faces.
        const Vec3 facing{followed.Forward().x, 0, followed.Forward().z};
        // Facing +X gives 90 degrees; facing straight up or down leaves no heading, so yaw falls
        // back to 0.
        yaw_ = facing.LengthSquared() > 1e-8f ? std::atan2(facing.x, facing.z) * engine::kRadToDeg : 0.0f;
        pivot_ = wantedPivot;
        currentDistance_ = distance;
    } else if (Distance(pivot_, wantedPivot) > snapDistance) {
        pivot_ = wantedPivot;
    } else {
        // The exponential makes the easing independent of frame rate: at 12 per second, 1/60 s
        // closes about 18 percent of the gap, and two such steps equal one of 1/30 s.
        pivot_ = Lerp(pivot_, wantedPivot, 1 - std::exp(-followDamping * dt));
    }

    const Quat look = Quat::Euler(pitch, yaw_, 0);
    const Vec3 back = -(look * Vec3::Forward());
    // Walls: a sphere from the point looked at out to where the camera would be.
    float free = distance;
    if (auto hit =
            engine::PhysicsWorld::Get().SphereCast(pivot_, collisionRadius, back, distance, uint32_t(collisionLayers),
                                                   false, followed.GetComponent<engine::Rigidbody>()))
        free = std::max(minDistance, hit->distance - kWallGap);
    // Pulling in is immediate, moving out is eased: a hit at 2 m gives 1.95 m at once, and once it
    // clears the distance grows gradually back towards 4 m. A first placing takes the free
    // distance without easing.
    if (!placed_ || free < currentDistance_)
        currentDistance_ = free;
    else
        currentDistance_ = currentDistance_ + (free - currentDistance_) * (1 - std::exp(-returnDamping * dt));

    SceneObject* self = Owner();
    self->SetWorldPosition(pivot_ + back * currentDistance_);
    self->SetWorldRotation(look);
    followed_ = &followed;
    placed_ = true;
}

REFLECT_TYPE(AvatarCamera) {
    FIELD(character);
    FIELD(distance);
    FIELD(pivotHeight);
    FIELD(pitch);
    FIELD(minPitch);
    FIELD(maxPitch);
    FIELD(degreesPerPixel);
    FIELD(followDamping);
    FIELD(returnDamping);
    FIELD(collisionRadius);
    FIELD(minDistance);
    FIELD(collisionLayers);
    FIELD(snapDistance);
    t.Method("SetCharacter", &AvatarCamera::SetCharacter);
}

} // namespace platform::avatar
