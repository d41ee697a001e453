// Particle emitters on a headless world: how many particles come out over time, that the pool
// never grows once warm, and where the particles go when their emitter moves.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/QualitySettings.h"

namespace {

using engine::ParticleEmitter;
using engine::Vec3;

class Particles : public ::testing::Test {
protected:
    // The quality settings are one shared instance and a test here lowers them, so each test
    // starts again from level 2, where the counts expected below are not reduced.
    void SetUp() override { engine::QualitySettings::Instance().SetQualityLevel(2); }
    // An emitter whose particles outlive the test unless told otherwise, made inactive so the
    // test sets it up before it first comes on.
    ParticleEmitter* MakeEmitter() {
        engine::SceneObject* o = world.CreateObject("Emitter");
        o->SetActive(false);
        auto* e = o->AddComponent<ParticleEmitter>();
        // With this lifetime and a cap of 1000 nothing dies or is refused in a short run, so the
        // particle count equals the number thrown. Zero start speed keeps particles where they
        // appeared.
        e->lifetime = 100;
        e->maxParticles = 1000;
        e->startSpeed = 0;
        return e;
    }
    // The default frame is 1/16 s, exact in binary, so 2 s is exactly 32 frames. The small slack
    // keeps rounding in the running sum from adding a frame. A length that is not a multiple is
    // rounded up: 0.6 s runs 10 frames, or 0.625 s.
    void Run(float seconds, float frame = 0.0625f) {
        for (float t = 0; t < seconds - 1e-4f; t += frame) world.RunFrame(frame);
    }
    engine::World world;
};

TEST_F(Particles, CountFollowsRateAndBursts) {
    struct Case {
        const char* name;
        float rate;
        int burstCount;
        float burstInterval;
        int quality;
        int expected; // after two seconds
    };
    // A rate of 3 gives 0.1875 particles per frame, so fractions must carry over to reach 6.
    // Repeated bursts count both ends: every 0.5 s over 2 s means 5 bursts of 4, and with a 1 s
    // interval 3 bursts of 10 join the 10 from the rate. At the lowest quality the rate's 20
    // become 7 and the burst's 30 become 10.
    const Case cases[] = {
        {"a steady rate", 10, 0, 0, 2, 20},
        {"a rate of fractions per frame", 3, 0, 0, 2, 6},
        {"one burst when it comes on", 0, 25, 0, 2, 25},
        {"a burst on, then every half second", 0, 4, 0.5f, 2, 20},
        {"rate and bursts together", 5, 10, 1.0f, 2, 40},
        {"the lowest quality throws about a third", 10, 30, 0, 0, 7 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::QualitySettings::Instance().SetQualityLevel(c.quality);
        ParticleEmitter* e = MakeEmitter();
        e->rate = c.rate;
        e->burstCount = c.burstCount;
        e->burstInterval = c.burstInterval;
        e->Owner()->SetActive(true);
        Run(2.0f);
        EXPECT_EQ(e->ParticleCount(), c.expected);
        world.Destroy(e->Owner());
        // A frame of zero length lets the destruction go through without time passing for the next
        // row.
        world.RunFrame(0.0f);
    }
}

TEST_F(Particles, StoppingAndLifetimeEndTheFlow) {
    ParticleEmitter* e = MakeEmitter();
    e->rate = 20;
    e->lifetime = 0.5f;
    e->Owner()->SetActive(true);
    Run(2.0f);
    // About rate x lifetime alive at once, not all ever thrown.
    EXPECT_NEAR(e->ParticleCount(), 10, 2);
    // Particles already in flight live out their 0.5 s, so the run has to be longer than that
    // before the count can be zero.
    e->emitting = false;
    Run(0.6f);
    EXPECT_EQ(e->ParticleCount(), 0);
    e->Emit(7); // by hand, while not emitting
    EXPECT_EQ(e->ParticleCount(), 7);
    e->Owner()->SetActive(false);
    EXPECT_EQ(e->ParticleCount(), 0) << "an emitter switched off keeps no particles to show again later";
}

TEST_F(Particles, PoolStopsGrowingOnceWarmAndReusesDeadSlots) {
    ParticleEmitter* e = MakeEmitter();
    // About 400 * 0.3 = 120 particles would be alive if there were room, far above the cap of 50,
    // so the pool stays under pressure and emission depends on slots being freed.
    e->rate = 400;
    e->maxParticles = 50;
    e->lifetime = 0.3f;
    e->lifetimeRandom = 0.5f;
    e->Owner()->SetActive(true);
    Run(1.0f);
    // Taken after the warm-up. A reallocation would change this address, which the loop checks
    // every frame.
    const engine::Particle* block = e->Pool().Data();
    const int capacity = e->Pool().Capacity();
    EXPECT_EQ(capacity, 50);
    for (int i = 0; i < 100; ++i) {
        world.RunFrame(0.02f);
        ASSERT_EQ(e->Pool().Data(), block) << "the pool moved at frame " << i;
        ASSERT_EQ(e->Pool().Capacity(), capacity);
        ASSERT_LE(e->ParticleCount(), capacity);
    }
    // Full, yet still young ones keep coming: the dead ones' slots were taken again.
    float youngest = 1;
    for (int i = 0; i < e->ParticleCount(); ++i) youngest = std::min(youngest, e->Pool()[i].age);
    EXPECT_LT(youngest, 0.05f);
    EXPECT_GT(e->ParticleCount(), 25);
}

// The first particle dies in slot 0 while two others live, so a survivor has to move into its
// place within the same Update. If the loop stepped past that slot after the move, the survivor
// would keep age 0.
TEST(ParticlePool, DyingParticleHandsItsSlotToALiveOneThatStillAges) {
    engine::ParticlePool pool;
    pool.Reserve(3);
    engine::ParticleLook look;
    look.startSpeed = 0;
    look.lifetime = 1;
    EXPECT_EQ(pool.Emit(1, look, {1, 0, 0}, {}), 1);
    look.lifetime = 3;
    EXPECT_EQ(pool.Emit(5, look, {2, 0, 0}, {}), 2) << "no more than the pool holds";
    // The look now says 3 s, yet the first particle must die at 1 s: each one keeps the lifetime
    // it was emitted with.
    pool.Update(1.5f, look, {0, -10, 0});
    ASSERT_EQ(pool.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(pool[i].age, 1.5f);
        EXPECT_FLOAT_EQ(pool[i].position.x, 2);
        // Exact free fall over 1.5 s is 11.25, and a single step using the updated velocity gives
        // 22.5. The bound accepts either way of integrating.
        EXPECT_LT(pool[i].position.y, -10.0f) << "gravity moved it";
    }
}

TEST_F(Particles, WorldSpaceParticlesStayBehindWhileLocalOnesRideAlong) {
    for (bool worldSpace : {true, false}) {
        SCOPED_TRACE(worldSpace ? "world space" : "local space");
        ParticleEmitter* e = MakeEmitter();
        e->worldSpace = worldSpace;
        e->rate = 0;
        e->burstCount = 1;
        e->Owner()->SetLocalPosition({5, 0, 0});
        // The burst has to come out on activation itself: the loop moves the emitter to z = 2
        // before the first frame runs, and the world-space particle is expected at z = 0.
        e->Owner()->SetActive(true);
        // Turned a quarter round and moved 10 m along z, over a few frames.
        for (int i = 1; i <= 5; ++i) {
            e->Owner()->SetLocalPosition({5, 0, 2.0f * float(i)});
            e->Owner()->SetLocalRotation(engine::Quat::Euler(0, 18.0f * float(i), 0));
            world.RunFrame(0.05f);
        }
        ASSERT_EQ(e->ParticleCount(), 1);
        const Vec3 p = e->Pool()[0].position;
        // A local particle is stored relative to its emitter, so it is carried into the world
        // through the emitter's present transform before comparing.
        const Vec3 seen = worldSpace ? p : e->Owner()->TransformPoint(p);
        const Vec3 want = worldSpace ? Vec3{5, 0, 0} : Vec3{5, 0, 10};
        EXPECT_NEAR(seen.x, want.x, 1e-4f);
        EXPECT_NEAR(seen.z, want.z, 1e-4f);
        world.Destroy(e->Owner());
        world.RunFrame(0.0f);
    }
}

TEST_F(Particles, ConeAndGravityShapeTheFlight) {
    ParticleEmitter* e = MakeEmitter();
    e->rate = 0;
    e->burstCount = 200;
    e->startSpeed = 4;
    e->direction = {0, 0, 1};
    e->spread = 20;
    e->Owner()->SetLocalRotation(engine::Quat::Euler(0, 90, 0)); // the object's forward is +x
    e->Owner()->SetActive(true);
    for (int i = 0; i < e->ParticleCount(); ++i) {
        const Vec3 v = e->Pool()[i].velocity;
        ASSERT_NEAR(v.Length(), 4, 1e-3f);
        // Spread is measured from the axis to the edge of the cone. Dividing by the speed gives
        // the cosine of the angle to +x, which must be at least cos 20°, about 0.94.
        ASSERT_GE(v.x / 4, std::cos(20.0f * 3.14159265f / 180) - 1e-4f) << "outside the cone at " << i;
    }
    e->gravity = {0, -9.81f, 0};
    e->worldSpace = false; // gravity still pulls down the world, whichever way the object faces
    // Rolled onto its side, the emitter has world down along its local x axis, so gravity applied
    // without conversion would show up as sideways motion.
    e->Owner()->SetLocalRotation(engine::Quat::Euler(0, 0, 90));
    e->startSpeed = 0;
    // Drops the 200 burst particles so that slot 0 holds the new one, whose velocity starts at
    // zero and comes from gravity alone.
    e->Clear();
    e->Emit(1);
    world.RunFrame(0.1f);
    // The stored velocity is local, so it is rotated back to world axes. After 0.1 s it should
    // read -9.81 * 0.1 = -0.981 downwards.
    const Vec3 fallen = e->Owner()->WorldRotation() * e->Pool()[0].velocity;
    EXPECT_NEAR(fallen.y, -0.981f, 1e-3f);
    EXPECT_NEAR(fallen.x, 0, 1e-3f);
}

} // namespace
