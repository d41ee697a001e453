#include "platform/avatar/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"

namespace platform::avatar {

using engine::RaycastHit;
using engine::Vec3;

namespace {
constexpr int kMaxSlides = 4;         // faces met in one move: enough for a corner and a floor
constexpr int kMaxDepenetrations = 4; // pushes out of overlaps per step
constexpr size_t kPenetrationRoom = 4;
constexpr float kEdgeProbe = 0.02f;   // metres either side of an edge where the ground is looked for
constexpr float kProbeHeight = 0.05f; // metres above a contact those rays start

} // namespace

void CharacterMotor::Jump(float speed) {
    velocity.y = speed;
    grounded_ = false;
}

void CharacterMotor::Stop() {
    velocity = {};
    grounded_ = false;
}

void CharacterMotor::Hold() {
    velocity = {};
    grounded_ = true;
    groundNormal_ = Vec3::Up();
}

bool CharacterMotor::IsWalkable(const Vec3& normal) const {
    return normal.y >= std::cos(settings.slopeLimit * engine::kDegToRad) - 1e-4f;
}

std::optional<RaycastHit> CharacterMotor::Cast(const Vec3& feet, const Vec3& direction, float distance) const {
    const Vec3 middle = feet + capsule_.center;
    const Vec3 spine = Vec3::Up() * capsule_.halfSpine;
    return physics_->CapsuleCast(middle - spine, middle + spine, capsule_.radius, direction, distance,
                                 settings.solidLayers, false, self_);
}

std::optional<RaycastHit> CharacterMotor::Ray(const Vec3& from, const Vec3& direction, float distance) const {
    return physics_->Raycast(from, direction, distance, settings.solidLayers, false, self_);
}

Vec3 CharacterMotor::Step(engine::PhysicsWorld& physics, const engine::Rigidbody* self, const Capsule& capsule,
                          const Vec3& feet, float gravity, float dt) {
    if (!(dt > 0)) return feet;
    physics_ = &physics;
    self_ = self;
    capsule_ = capsule;
    Vec3 at = Depenetrate(feet);
    const Vec3 stride = velocity.Horizontal() * dt;
    if (grounded_ && velocity.y <= 0) {
        velocity.y = 0;
        at = Walk(at, stride);
        // Down slopes and steps the feet keep to the ground; past an edge higher than a step,
        // or onto ground too steep to stand on, the character falls.
        const Ground ground = ProbeGround(at, settings.stepOffset, stride);
        if (ground.found && ground.walkable) {
            at.y -= ground.distance;
            groundNormal_ = ground.normal;
            firm_ = GroundUnderMiddle(at);
        } else {
            grounded_ = false;
        }
    } else {
        grounded_ = false;
        // The exact arc under constant gravity, so a jump rises as high at any step length.
        Vec3 motion = stride;
        motion.y = (velocity.y + 0.5f * gravity * dt) * dt;
        velocity.y = std::max(velocity.y + gravity * dt, -settings.maxFallSpeed);
        at = Slide(at, motion, false);
        if (velocity.y <= 0) {
            const Ground ground = ProbeGround(at, settings.skinWidth, stride);
            if (ground.found && ground.walkable) {
                at.y -= ground.distance;
                grounded_ = true;
                velocity.y = 0;
                groundNormal_ = ground.normal;
                firm_ = GroundUnderMiddle(at);
            }
        }
    }
    physics_ = nullptr;
    self_ = nullptr;
    return at;
}

// Something moved into the capsule (a car, a door) or it was put down inside something: out
// along the deepest overlap, a few times over, and no velocity left into it.
Vec3 CharacterMotor::Depenetrate(Vec3 feet) {
    engine::Penetration found[kPenetrationRoom];
    for (int i = 0; i < kMaxDepenetrations; ++i) {
        const Vec3 middle = feet + capsule_.center;
        const Vec3 spine = Vec3::Up() * capsule_.halfSpine;
        const size_t n = physics_->CapsulePenetrations(middle - spine, middle + spine, capsule_.radius, found,
                                                       kPenetrationRoom, settings.solidLayers, self_);
        if (n == 0) break;
        const engine::Penetration* deepest = &found[0];
        for (size_t k = 1; k < n; ++k)
            if (found[k].depth > deepest->depth) deepest = &found[k];
        feet += deepest->normal * (deepest->depth + settings.skinWidth * 0.5f);
        const float into = Dot(velocity, deepest->normal);
        if (into < 0) velocity -= deepest->normal * into;
    }
    return feet;
}

Vec3 CharacterMotor::Walk(const Vec3& feet, const Vec3& stride) {
    const float wanted = stride.Horizontal().Length();
    if (wanted < 1e-6f) return feet;
    const Vec3 plain = Slide(feet, stride, true);
    const float progress = (plain - feet).Horizontal().Length();
    if (progress >= wanted * 0.98f) return plain;

    // Something is in the way: up by the step offset (less under a low ceiling), the same
    // stride there, and back down onto what is found, if it can be stood on.
    const float skin = settings.skinWidth;
    const auto above = Cast(feet, Vec3::Up(), settings.stepOffset + skin);
    const float rise = above ? std::max(0.0f, above->distance - skin) : settings.stepOffset;
    if (rise < 0.01f) return plain;
    const Vec3 raised = Slide(feet + Vec3::Up() * rise, stride, true);
    if ((raised - feet).Horizontal().Length() <= progress + 1e-4f) return plain;
    const auto below = Cast(raised, -Vec3::Up(), rise + skin);
    if (!below) return plain;
    const Vec3 landed = raised - Vec3::Up() * std::max(0.0f, below->distance - skin);
    Vec3 normal;
    if (!StandsOn(landed, feet, stride, *below, normal)) return plain;
    return landed;
}

Vec3 CharacterMotor::Slide(Vec3 feet, Vec3 motion, bool walking) {
    const float skin = settings.skinWidth;
    Vec3 previousNormal;
    bool hasPrevious = false;
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = motion.Length();
        if (length < 1e-6f) break;
        const Vec3 direction = motion / length;
        const auto hit = Cast(feet, direction, length + skin);
        if (!hit) {
            feet += motion;
            break;
        }
        const float travel = std::clamp(hit->distance - skin, 0.0f, length);
        feet += direction * travel;
        const Vec3 left = direction * (length - travel);
        Vec3 normal = hit->normal;
        if (walking) {
            if (IsWalkable(normal)) {
                // Ground one may walk on: the rest of the stride goes along it, as long over the
                // ground as it was asked, so a slope does not slow the walk.
                const Vec3 flat = left.Horizontal();
                motion = flat + Vec3::Up() * (-Dot(flat, normal) / normal.y);
                continue;
            }
            // A wall, or a face too steep to walk up: it stops the stride without lifting the
            // character up it.
            const Vec3 wall = normal.Horizontal();
            if (wall.LengthSquared() > 1e-8f) normal = wall.Normalized();
        } else {
            const float into = Dot(velocity, normal);
            if (into < 0) velocity -= normal * into;
        }
        motion = left - normal * Dot(left, normal);
        if (hasPrevious && Dot(motion, previousNormal) < 0) {
            // Into a corner: along the crease of the two faces, or not at all.
            const Vec3 crease = Cross(previousNormal, normal);
            const float creaseLength = crease.Length();
            if (creaseLength < 1e-4f) break;
            const Vec3 along = crease / creaseLength;
            motion = along * Dot(motion, along);
        }
        previousNormal = normal;
        hasPrevious = true;
    }
    return feet;
}

CharacterMotor::Ground CharacterMotor::ProbeGround(const Vec3& feet, float reach, const Vec3& heading) const {
    Ground ground;
    const auto hit = Cast(feet, -Vec3::Up(), reach + settings.skinWidth);
    if (!hit) return ground;
    ground.found = true;
    ground.distance = std::max(0.0f, hit->distance - settings.skinWidth);
    ground.walkable = StandsOn(feet - Vec3::Up() * ground.distance, feet, heading, *hit, ground.normal);
    return ground;
}

// Whether the capsule with its feet at `at`, touching `hit` below, stands there. A contact on
// the rounded bottom of the capsule tilts its normal at every edge, so a steep normal alone
// does not decide:
//  - heading over an edge (`heading` is the stride, against the contact's normal), the ground
//    just either side of the contact may be ground to stand on: the top of a step no higher
//    than the step offset above `reference`, where the climb began; standing still, or past
//    the middle of the capsule, an edge does not hold it and it slips off;
//  - at the foot of a steep face, the ground right under the capsule's middle holds it.
bool CharacterMotor::StandsOn(const Vec3& at, const Vec3& reference, const Vec3& heading, const RaycastHit& hit,
                              Vec3& normal) const {
    normal = hit.normal;
    if (IsWalkable(hit.normal)) return true;
    const float skin = settings.skinWidth;
    const bool overTheEdge = Dot(heading.Horizontal(), hit.normal.Horizontal()) < 0;
    if (overTheEdge && hit.point.y - reference.y <= settings.stepOffset + skin) {
        const Vec3 side = hit.normal.Horizontal().Normalized() * kEdgeProbe;
        for (const Vec3& offset : {side, -side}) {
            const auto ray = Ray(hit.point + offset + Vec3::Up() * kProbeHeight, -Vec3::Up(), 2 * kProbeHeight);
            if (ray && IsWalkable(ray->normal)) {
                normal = ray->normal;
                return true;
            }
        }
    }
    const Vec3 bottomCentre = at + capsule_.center - Vec3::Up() * capsule_.halfSpine;
    const auto under = Ray(bottomCentre, -Vec3::Up(), capsule_.radius + skin + kProbeHeight);
    if (under && IsWalkable(under->normal)) {
        normal = under->normal;
        return true;
    }
    return false;
}

bool CharacterMotor::GroundUnderMiddle(const Vec3& feet) const {
    const Vec3 bottomCentre = feet + capsule_.center - Vec3::Up() * capsule_.halfSpine;
    const auto under = Ray(bottomCentre, -Vec3::Up(), capsule_.radius + settings.skinWidth + kProbeHeight);
    return under && IsWalkable(under->normal);
}

} // namespace platform::avatar
