#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// How the particles of one emitter start and change over their lives.
struct ParticleLook {
    float lifetime = 1.0f;       // seconds
    float lifetimeRandom = 0.0f; // 0..1: a life may be this much shorter
    float startSpeed = 2.0f;     // m/s along the emitter's direction
    float speedRandom = 0.0f;    // 0..1: a start may be this much slower
    Vec3 direction{0, 1, 0};     // in the emitter's frame
    float spread = 15.0f;        // degrees: half the cone's angle around `direction`
    float startSize = 0.3f;      // metres across
    float endSize = 0.6f;
    float sizeRandom = 0.0f;     // 0..1: a particle may be this much smaller all its life
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Vec3 gravity{0, 0, 0};       // m/s² in the world's frame
    float drag = 0.0f;           // per second: v *= 1 / (1 + drag dt)
};

struct Particle {
    Vec3 position; // in the pool's space: the world's, or the emitter's own
    Vec3 velocity;
    float age = 0;      // seconds
    float lifetime = 1; // seconds
    float sizeScale = 1;
    float tint = 0;     // 0..1, picks a colour between the start colours (confetti)
};

// A fixed block of particles: Reserve once, and emitting and ageing never allocate. A particle
// whose life is over gives its slot to the last live one, so the live ones stay packed at the
// front and a new particle always reuses the first free slot.
class ParticlePool {
public:
    void Reserve(int capacity);
    int Capacity() const { return int(particles_.size()); }
    int Count() const { return count_; }
    const Particle* Data() const { return particles_.data(); }
    const Particle& operator[](int i) const { return particles_[size_t(i)]; }
    void Clear() { count_ = 0; }
    void Seed(uint32_t seed) { rng_ = seed ? seed : 1u; }

    // Up to n particles at `origin`, heading along look.direction turned by `rotation`, plus
    // `carried` (the emitter's own velocity, so smoke leaves a moving car's wheel at its speed).
    // Returns how many fitted.
    int Emit(int n, const ParticleLook& look, const Vec3& origin, const Quat& rotation, const Vec3& carried = {});
    // Ages and moves every particle; `gravity` already in the pool's space.
    void Update(float dt, const ParticleLook& look, const Vec3& gravity);

    // 0..1 uniformly, from the pool's own generator (a run is the same every time).
    float Random();

private:
    std::vector<Particle> particles_;
    int count_ = 0;
    uint32_t rng_ = 0x9E3779B9u;
};

} // namespace engine
