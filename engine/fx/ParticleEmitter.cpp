/*
 * Decides how many particles an object throws and where, and hands them to a pool that holds and
 * moves them. Steady emission, timed bursts and explicit calls all end in Spawn, after the quality
 * level has cut their counts. Fractions lost to whole numbers are carried between calls, so low
 * rates still throw something. Activation resets the pool, carries and clock before any step runs.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/QualitySettings.h"

namespace engine {
namespace {
// Indexed by the enum's value, so the order must match ParticleShape: "card" is 1, Square.
constexpr const char* kShapeNames[] = {"soft", "card", "streak"};
} // namespace

void FieldCodec<ParticleShape>::Read(const Json& j, ParticleShape& out, const LoadContext& ctx) {
    std::string name;
    FieldCodec<std::string>::Read(j, name, ctx);
    for (size_t i = 0; i < std::size(kShapeNames); ++i) {
        if (name == kShapeNames[i]) {
            out = ParticleShape(i);
            return;
        }
    }
    ctx.Fail("unknown particle shape '" + name + "'; expected soft, card or streak");
}

Json FieldCodec<ParticleShape>::Write(const ParticleShape& shape) { return kShapeNames[size_t(shape)]; }

float ParticleEmitter::QualityShare(int level) {
    // A phone at the lowest level draws a third of the particles: the look holds, the fill
    // rate (every quad is blended over what is behind it) drops with it.
    constexpr float kShare[3] = {0.35f, 0.7f, 1.0f};
    return kShare[std::clamp(level, 0, 2)];
}

namespace {
float CurrentShare() {
    if (!World::Exists()) return 1.0f;
    return ParticleEmitter::QualityShare(QualitySettings::Instance().QualityLevel());
}
} // namespace

// Built afresh for each update and spawn, so a field changed during play reaches the pool at the
// next call.
ParticleLook ParticleEmitter::Look() const {
    ParticleLook look;
    look.lifetime = lifetime;
    look.lifetimeRandom = lifetimeRandom;
    look.startSpeed = startSpeed;
    look.speedRandom = speedRandom;
    look.direction = direction;
    look.spread = spread;
    look.startSize = startSize;
    look.endSize = endSize;
    look.sizeRandom = sizeRandom;
    look.startColor = startColor;
    look.endColor = endColor;
    look.gravity = gravity;
    look.drag = drag;
    return look;
}

// At a share of 0.35, three calls for one particle owe 0.35, 0.7 and 1.05: the third throws one
// and keeps 0.05. The small tolerance stops float error from delaying a particle that is due.
int ParticleEmitter::Quota(float count) {
    const float owed = std::max(0.0f, count) * CurrentShare() + shareCarry_;
    const int n = int(std::floor(owed + 1e-4f));
    shareCarry_ = std::max(0.0f, owed - float(n));
    return n;
}

void ParticleEmitter::Spawn(int n, const Vec3& from, const Vec3& to, const Vec3& objectVelocity) {
    if (n <= 0) return;
    const ParticleLook look = Look();
    // The pool works in the object's frame here, so the path and the object's velocity play no
    // part.
    if (!worldSpace) {
        pool_.Emit(n, look, Vec3::Zero(), Quat::Identity());
        return;
    }
    const Quat rotation = Owner()->WorldRotation();
    const Vec3 carried = objectVelocity * std::clamp(inheritVelocity, 0.0f, 1.0f);
    // Spread along the way the object came this frame, so a fast emitter lays a trail, not
    // one clump a frame.
    for (int i = 0; i < n; ++i)
        if (pool_.Emit(1, look, Lerp(from, to, (float(i) + 0.5f) / float(n)), rotation, carried) == 0) break;
}

void ParticleEmitter::Emit(int n) {
    const Vec3 here = Owner()->WorldPosition();
    Spawn(Quota(float(n)), here, here, Vec3::Zero());
}

void ParticleEmitter::Step(float dt) {
    const float share = CurrentShare();
    pool_.Reserve(std::max(1, int(std::ceil(float(std::max(maxParticles, 0)) * share))));
    // The last position stays as it was, so movement during a zero-length step counts in the next
    // real one.
    if (dt <= 0) return;
    const Vec3 now = Owner()->WorldPosition();
    const Vec3 from = hasLastPosition_ ? lastPosition_ : now;
    const Vec3 velocity = (now - from) / dt;
    lastPosition_ = now;
    hasLastPosition_ = true;

    // Gravity is the world's; particles riding with the object feel it turned into its frame.
    const Vec3 g = worldSpace ? gravity : Owner()->WorldRotation().Inverse() * gravity;
    // Runs before spawning, so new particles are first aged in the next step.
    pool_.Update(dt, Look(), g);

    if (emitting && rate > 0) {
        // The share is applied here with a carry of its own, so this count must not pass through
        // Quota as well.
        rateCarry_ += rate * share * dt;
        const int n = int(std::floor(rateCarry_ + 1e-4f));
        rateCarry_ = std::max(0.0f, rateCarry_ - float(n));
        Spawn(n, from, now, velocity);
    }
    if (burstInterval > 0 && burstCount > 0) {
        burstClock_ += dt;
        // A long step catches up: 0.25 s at an interval of 0.1 gives two bursts and keeps 0.05 s.
        while (burstClock_ >= burstInterval) {
            burstClock_ -= burstInterval;
            Spawn(Quota(float(burstCount)), now, now, velocity);
        }
    }
}

void ParticleEmitter::OnActivated() {
    pool_.Seed(uint32_t(seed));
    pool_.Reserve(std::max(1, int(std::ceil(float(std::max(maxParticles, 0)) * CurrentShare()))));
    pool_.Clear();
    rateCarry_ = 0;
    burstClock_ = 0;
    shareCarry_ = 0;
    lastPosition_ = Owner()->WorldPosition();
    hasLastPosition_ = true;
    // Comes last, because the clearing and resets above would undo the burst and its carry.
    if (burstCount > 0) Emit(burstCount);
}

void ParticleEmitter::OnDeactivated() {
    pool_.Clear();
    hasLastPosition_ = false;
}

// This time is already scaled, so a time scale of zero freezes the particles.
void ParticleEmitter::OnLateFrame() { Step(World::Current().time().deltaTime); }

REFLECT_TYPE(ParticleEmitter) {
    FIELD(emitting);
    FIELD(rate);
    FIELD(burstCount);
    FIELD(burstInterval);
    FIELD(maxParticles);
    FIELD(worldSpace);
    FIELD(inheritVelocity);
    FIELD(lifetime);
    FIELD(lifetimeRandom);
    FIELD(startSpeed);
    FIELD(speedRandom);
    FIELD(direction);
    FIELD(spread);
    FIELD(startSize);
    FIELD(endSize);
    FIELD(sizeRandom);
    FIELD(startColor);
    FIELD(endColor);
    FIELD(randomHue);
    FIELD(gravity);
    FIELD(drag);
    FIELD(additive);
    FIELD(shape);
    FIELD(seed);
    METHOD(Emit);
    METHOD(Clear);
}

} // namespace engine
