#include "engine/core/SceneObject.h"

#include <cmath>

namespace engine {

// World values are cached per object. A change to an object's local values or parent marks it
// and everything below it stale; the next read recomputes the stale chain once. An object is
// only ever clean below a clean parent, so marking stops at the first object already stale.

void SceneObject::SetLocalPosition(const Vec3& position) {
    localPosition_ = position;
    MarkWorldStale();
}

void SceneObject::SetLocalRotation(const Quat& rotation) {
    localRotation_ = rotation;
    MarkWorldStale();
}

void SceneObject::SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    MarkWorldStale();
}

void SceneObject::MarkWorldStale() {
    if (worldStale_) return;
    worldStale_ = true;
    ++transformVersion_;
    if (transformWatcher_) transformWatcher_->OnWorldTransformChanged(*this);
    for (const auto& child : children_) child->MarkWorldStale();
}

const SceneObject::WorldTransform& SceneObject::CachedWorld() const {
    if (!worldStale_) return world_;
    const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        const WorldTransform& above = parent_->CachedWorld();
        world_.matrix = above.matrix * local;
        world_.position = {world_.matrix.At(0, 3), world_.matrix.At(1, 3), world_.matrix.At(2, 3)};
        world_.rotation = above.rotation * localRotation_;
        world_.scale = above.scale.Scaled(localScale_);
    } else {
        world_.matrix = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    worldStale_ = false;
    return world_;
}

void SceneObject::SetWorldPosition(const Vec3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void SceneObject::SetWorldRotation(const Quat& rotation) {
    SetLocalRotation(parent_ ? (parent_->WorldRotation().Inverse() * rotation).Normalized() : rotation);
}

Vec3 SceneObject::InverseTransformPoint(const Vec3& worldPoint) const {
    const Mat4& m = WorldMatrix();
    const float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
    const float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
    const float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
    const float A = e * i - f * h, B = f * g - d * i, C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // A zero scale somewhere above flattens the world onto a plane; undo each level on its own
    // then, leaving 0 on the flattened axis.
    if (det == 0 || !std::isfinite(det)) return InverseTransformPointByLevels(worldPoint);
    const float inv = 1.0f / det;
    const Vec3 p = worldPoint - Vec3{m.At(0, 3), m.At(1, 3), m.At(2, 3)};
    return {(A * p.x + (c * h - b * i) * p.y + (b * f - c * e) * p.z) * inv,
            (B * p.x + (a * i - c * g) * p.y + (c * d - a * f) * p.z) * inv,
            (C * p.x + (b * g - a * h) * p.y + (a * e - b * d) * p.z) * inv};
}

Vec3 SceneObject::InverseTransformPointByLevels(const Vec3& worldPoint) const {
    Vec3 p = parent_ ? parent_->InverseTransformPointByLevels(worldPoint) : worldPoint;
    p = localRotation_.Inverse() * (p - localPosition_);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0,
            localScale_.z != 0 ? p.z / localScale_.z : 0};
}

} // namespace engine
