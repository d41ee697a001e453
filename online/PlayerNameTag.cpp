/*
 * Builds the label as a child object of the car, then in each late frame places, scales and turns
 * it in world space from the car's and the camera's positions. The same late frame first passes
 * the car to the speed measurement, which therefore goes on even when no camera is active. Attach
 * looks the child up by name, so a second call for the same car renames its tag and keeps the
 * measurement running.
 */
#include "online/PlayerNameTag.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextMesh.h"

PlayerNameTag* PlayerNameTag::Attach(engine::SceneObject& car, const std::string& name) {
    engine::SceneObject* tagObject = car.FindChild("NameTag");
    if (!tagObject) {
        auto built = std::make_unique<engine::SceneObject>("NameTag");
        auto* text = built->AddComponent<engine::TextMesh>();
        text->fontSize = 64;
        text->characterSize = 0.012f;
        built->AddComponent<PlayerNameTag>();
        tagObject = engine::World::Current().AddToWorld(std::move(built), &car);
    }
    auto* tag = tagObject->GetComponent<PlayerNameTag>();
    tag->playerName = name;
    if (auto* text = tagObject->GetComponent<engine::TextMesh>()) text->text = name;
    tagObject->SetLocalPosition({0, tag->height, 0});
    return tag;
}

void PlayerNameTag::OnLateFrame() {
    engine::SceneObject* tag = Owner();
    engine::SceneObject* car = tag->Parent();
    if (!car) return;
    MeasureCarSpeed(*car);
    // Above the car however it lies: a car on its roof still has its name on top.
    tag->SetWorldPosition(car->WorldPosition() + engine::Vec3{0, height, 0});
    engine::Camera* camera = engine::Camera::FindActive(engine::World::Current());
    if (!camera) return;
    // The text reads from its -Z side: its forward points away from the camera, level.
    engine::Vec3 away = tag->WorldPosition() - camera->Owner()->WorldPosition();
    const float distance = away.Length();
    // With the defaults, a camera 10 m away gives 10 / 25 = 0.4, one at 2 m gives 0.08, raised to
    // 0.2, and one at 50 m stays at 1. nearestScale must not exceed 1, as std::clamp needs ordered
    // bounds.
    const float scale = fullSizeDistance > 0 ? std::clamp(distance / fullSizeDistance, nearestScale, 1.0f) : 1.0f;
    tag->SetLocalScale(engine::Vec3{scale, scale, scale});
    away.y = 0;
    // From straight above or below no level direction is left to look along, so the last rotation
    // stays.
    if (away.LengthSquared() < 1e-6f) return;
    tag->SetWorldRotation(engine::Quat::LookRotation(away));
}

void PlayerNameTag::MeasureCarSpeed(const engine::SceneObject& car) {
    constexpr double kWindowS = 0.5;
    constexpr float kJumpM = 10; // in one frame: a teleport, not driving
    engine::Vec3 at = car.WorldPosition();
    at.y = 0;
    const double now = engine::World::Current().time().unscaledTime;
    // The first call and a jump both restart the window and leave carSpeedKmh at its last value.
    if (!measuring_ || (at - lastCarPosition_).Length() > kJumpM) {
        windowStart_ = at;
        windowStartTime_ = now;
        measuring_ = true;
    } else if (now - windowStartTime_ >= kWindowS) {
        // 7 m in 0.5 s is 14 m/s, times 3.6 is 50.4 km/h. The distance is the straight line
        // between the window's ends, so a tight circle reads slower than it was driven.
        carSpeedKmh = float((at - windowStart_).Length() / (now - windowStartTime_) * 3.6);
        windowStart_ = at;
        windowStartTime_ = now;
    }
    // Updated on every call, unlike windowStart_, so the jump test compares neighbouring frames.
    lastCarPosition_ = at;
}

REFLECT_TYPE(PlayerNameTag) {
    FIELD(playerName);
    FIELD(height);
    FIELD(fullSizeDistance);
    FIELD(nearestScale);
    FIELD(carSpeedKmh);
}
