/*
 * Turns a trigger volume's callbacks into radar readings for objects tagged AiCar. Entering
 * decides once whether the car is speeding, staying rewrites the label's text from a fresh
 * measurement, and leaving hides the label. Nothing is kept between calls: each one looks up the
 * shared MissionsData again.
 */
#include "world/RadarCollider.h"

#include <cmath>
#include <optional>
#include <string>

#include "ai/AiHealthManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "platform/outline/OutlineHighlight.h"
#include "world/MissionsData.h"

namespace {

constexpr const char* kAiCarTag = "AiCar";

// The car's speed in km/h, from the body its health manager names; none for anything else.
std::optional<double> MeasuredKmh(const engine::Collider& other) {
    const engine::SceneObject* object = other.Owner();
    if (!object || object->Tag() != kAiCarTag) return std::nullopt;
    const auto* health = object->GetComponentInParent<AiHealthManager>();
    const engine::SceneObject* bodyObject = health ? health->AiCarRigidBody.Get() : nullptr;
    const auto* body = bodyObject ? bodyObject->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) return std::nullopt;
    const engine::Vec3 v = body->Velocity();
    const double x = v.x, y = v.y, z = v.z;
    // The factor turns metres per second into km/h: a velocity of (3, 0, 4) has length 5 and gives
    // 18.
    return std::sqrt(x * x + y * y + z * z) * 3.6;
}

// Reads the owner unchecked, so callers must rule out a null one first.
void Outline(const engine::Collider& other, bool on) {
    if (auto* outline = other.Owner()->GetComponentInParent<platform::OutlineHighlight>()) outline->SetEnabled(on);
}

} // namespace

// A car at 50.7 reads "50 kmh" yet still counts as over the limit, which is tested on the uncut
// value.
std::string RadarCollider::SpeedLabel(double kmh) { return std::to_string(static_cast<long long>(kmh)) + " kmh"; }

void RadarCollider::OnZoneEnter(engine::Collider& other) {
    const std::optional<double> kmh = MeasuredKmh(other);
    if (!kmh) return;
    MissionsData* data = MissionsData::instance;
    // Exactly 50 is no offence. The outline below depends on neither the speed nor the mission
    // data.
    if (data && *kmh > kSpeedLimitKmh) {
        if (engine::SceneObject* popup = data->RadarQuickPopup.Get()) popup->SetActive(true);
        if (engine::SceneObject* label = data->RadarCurrentSpeed.Get()) label->SetActive(true);
    }
    Outline(other, true);
}

void RadarCollider::OnZoneStay(engine::Collider& other) {
    const std::optional<double> kmh = MeasuredKmh(other);
    MissionsData* data = MissionsData::instance;
    engine::SceneObject* label = data && kmh ? data->RadarCurrentSpeed.Get() : nullptr;
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->text = SpeedLabel(*kmh);
}

void RadarCollider::OnZoneExit(engine::Collider& other) {
    // Tests the tag alone, so a car that can no longer be measured still loses its outline.
    if (!other.Owner() || other.Owner()->Tag() != kAiCarTag) return;
    if (MissionsData* data = MissionsData::instance)
        if (engine::SceneObject* label = data->RadarCurrentSpeed.Get()) label->SetActive(false);
    Outline(other, false);
}

REFLECT_TYPE(RadarCollider) {}
