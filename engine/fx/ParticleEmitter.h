#pragma once
#include "engine/core/Behaviour.h"
#include "engine/fx/ParticlePool.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

// How a particle's quad is drawn.
enum class ParticleShape : int {
    Soft = 0,   // a round puff fading at its rim: smoke, dust, spray
    Square = 1, // a flat card that spins: confetti
    Streak = 2, // stretched along its motion on screen: sparks, flame
};

// Shapes are written "soft", "card" or "streak" in scene data.
template <>
struct FieldCodec<ParticleShape> {
    static constexpr const char* kName = "particle shape";
    static void Read(const Json& j, ParticleShape& out, const LoadContext& ctx);
    static Json Write(const ParticleShape& shape);
};

// Throws particles from its object: a steady `rate` while `emitting`, `burstCount` at once
// each time it comes on (and every `burstInterval` seconds after, when that is above zero),
// and whatever Emit asks for. They move in the world (a trail stays where it was laid) or, with
// worldSpace off, ride along with the object. The renderer draws them as camera-facing quads,
// one batch per look (blend and shape), blended and depth-tested.
// At the lowest quality fewer particles are thrown, and fewer live at once.
class ParticleEmitter : public Behaviour {
public:
    bool emitting = true;
    float rate = 20;          // particles per second while emitting
    int burstCount = 0;       // thrown at once when the emitter comes on
    float burstInterval = 0;  // seconds between further bursts; 0: one burst only
    int maxParticles = 100;   // alive at once, at full quality
    bool worldSpace = true;
    float inheritVelocity = 0; // 0..1 of the object's own velocity given to a new particle

    float lifetime = 1.0f;
    float lifetimeRandom = 0.0f;
    float startSpeed = 2.0f;
    float speedRandom = 0.0f;
    Vec3 direction{0, 1, 0}; // in the object's frame
    float spread = 15.0f;    // degrees
    float startSize = 0.3f;  // metres
    float endSize = 0.6f;
    float sizeRandom = 0.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    bool randomHue = false;  // each particle its own hue, keeping the colours' saturation and value
    Vec3 gravity{0, 0, 0};   // m/s², world frame
    float drag = 0.0f;
    bool additive = false;   // light added to the picture (flame, sparks) rather than laid over it
    ParticleShape shape = ParticleShape::Soft;
    int seed = 1;

    // Throws n particles now (before the quality cut), whether or not it is emitting.
    void Emit(int n);
    void Clear() { pool_.Clear(); }
    int ParticleCount() const { return pool_.Count(); }
    const ParticlePool& Pool() const { return pool_; }
    ParticleLook Look() const;
    // The share of every count kept at a quality level (0 low .. 2 high).
    static float QualityShare(int level);

    // Advances the emitter by dt seconds: emission, then every particle's age and motion.
    // The world's frame does this through OnLateFrame, after the game has moved the object.
    void Step(float dt);

    void OnActivated() override;
    void OnDeactivated() override;
    void OnLateFrame() override;

private:
    int Quota(float count);
    void Spawn(int n, const Vec3& from, const Vec3& to, const Vec3& objectVelocity);

    ParticlePool pool_;
    float rateCarry_ = 0;   // particles owed from fractions of earlier frames
    float burstClock_ = 0;  // seconds since the last burst
    float shareCarry_ = 0;  // the quality cut's fractions, so a low level still throws some
    Vec3 lastPosition_;
    bool hasLastPosition_ = false;
};

} // namespace engine
