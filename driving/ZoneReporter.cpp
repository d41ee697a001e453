#include "driving/ZoneReporter.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// The car a collider belongs to: the object of its rigid body.
std::string CarName(engine::Collider& other) {
    engine::Rigidbody* body = other.AttachedRigidbody();
    return (body ? body->Owner() : other.Owner())->Name();
}
} // namespace

void ZoneReporter::OnZoneEnter(engine::Collider& other) {
    if (other.Owner()->Tag() != "Araba") return; // the car's body, not its wheels or seats
    ++entries;
    engine::Log::Info("Zone " + zoneName + ": " + CarName(other) + " entered");
}

void ZoneReporter::OnZoneExit(engine::Collider& other) {
    if (other.Owner()->Tag() != "Araba") return;
    engine::Log::Info("Zone " + zoneName + ": " + CarName(other) + " left");
}

REFLECT_TYPE(ZoneReporter) {
    FIELD(zoneName);
    FIELD(entries);
}
