/*
 * Keeps the live particles packed in slots 0 to count_ - 1 and moves that boundary as they come
 * and go. Emit writes new ones just past the last live slot, and Update fills the slot of an
 * expired one from the end, so an index may mean another particle after each Update. Every draw
 * advances the one generator state, so adding, removing or reordering draws changes all that
 * follow.
 */
#include "engine/fx/ParticlePool.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"

namespace engine {

void ParticlePool::Reserve(int capacity) {
    capacity = std::max(capacity, 0);
    if (capacity == Capacity()) return;
    particles_.resize(size_t(capacity));
    // Shrinking cuts off the highest slots, so the live count must come down with them.
    count_ = std::min(count_, capacity);
}

float ParticlePool::Random() {
    // xorshift32: cheap, and the same sequence on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, which keeps the result below 1: at most 16777215 /
    // 16777216.
    return float(rng_ >> 8) * (1.0f / 16777216.0f);
}

int ParticlePool::Emit(int n, const ParticleLook& look, const Vec3& origin, const Quat& rotation, const Vec3& carried) {
    n = std::clamp(n, 0, Capacity() - count_);
    Vec3 axis = look.direction.Length() > 1e-6f ? look.direction.Normalized() : Vec3::Up();
    // Two directions across the axis, to tilt each particle within the cone.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
    const Vec3 across1 = Cross(axis, helper).Normalized();
    const Vec3 across2 = Cross(axis, across1);
    const float maxTilt = std::clamp(look.spread, 0.0f, 180.0f) * kDegToRad;
    for (int i = 0; i < n; ++i) {
        // Uniform over the cone's cap of the unit sphere.
        const float cosTilt = 1.0f - Random() * (1.0f - std::cos(maxTilt));
        // Rounding may leave a tiny negative value here, and its root would be NaN.
        const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
        const float around = Random() * 2.0f * kPi;
        const Vec3 local = axis * cosTilt + (across1 * std::cos(around) + across2 * std::sin(around)) * sinTilt;
        Particle& p = particles_[size_t(count_++)];
        p.position = origin;
        const float speed = look.startSpeed * (1.0f - look.speedRandom * Random());
        p.velocity = rotation * local * speed + carried;
        p.age = 0;
        p.lifetime = std::max(0.01f, look.lifetime * (1.0f - std::clamp(look.lifetimeRandom, 0.0f, 0.99f) * Random()));
        p.sizeScale = 1.0f - std::clamp(look.sizeRandom, 0.0f, 1.0f) * Random();
        p.tint = Random();
    }
    return n;
}

void ParticlePool::Update(float dt, const ParticleLook& look, const Vec3& gravity) {
    if (dt <= 0) return;
    // Dividing keeps the factor between 0 and 1 however long the step, so drag never reverses a
    // particle: drag 2 over 0.5 s halves the velocity.
    const float damping = look.drag > 0 ? 1.0f / (1.0f + look.drag * dt) : 1.0f;
    for (int i = 0; i < count_;) {
        Particle& p = particles_[size_t(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_[size_t(--count_)];
            continue; // the one moved here has not been aged yet
        }
        p.velocity = (p.velocity + gravity * dt) * damping;
        p.position += p.velocity * dt;
        ++i;
    }
}

} // namespace engine
