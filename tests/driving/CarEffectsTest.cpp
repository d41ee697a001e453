// The player's car's particles on the test area's real physics: smoke from sliding tyres on
// the road, dust on the dirt track, spray in the ford, a flame while the boost burns, sparks
// from a hard knock only.
#include "driving/CarEffects.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/QualitySettings.h"
#include "tests/DriverBot.h"
#include "tests/GameWorld.h"

namespace {

using engine::ParticleEmitter;
using engine::Vec3;

class CarEffectsDrive : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::QualitySettings::Instance().SetQualityLevel(2);
        Load("TestAlani");
        Frames(2);
        ASSERT_TRUE(bot.Car() && bot.Car()->canControl);
        bot.ChooseTiltControls();
        effects = bot.Car()->Owner()->GetComponent<CarEffects>();
        ASSERT_NE(effects, nullptr);
    }
    // At rest at `at` facing +Z, then `seconds` at full throttle.
    void Launch(const Vec3& at, double seconds) {
        bot.PutAtRest(at);
        Frames(40);
        for (ParticleEmitter* e : All()) e->Clear();
        Hold(seconds, [&] { bot.Drive(true, false); });
    }
    template <class F>
    void Hold(double seconds, F&& each) {
        const double until = world.time().time + seconds;
        while (world.time().time < until) {
            each();
            Frames();
        }
    }
    std::vector<ParticleEmitter*> All() const {
        return {effects->smokeLeft.Get(), effects->smokeRight.Get(), effects->dustLeft.Get(), effects->dustRight.Get(),
                effects->boostFlame.Get(), effects->sparks.Get(), effects->mudSpray.Get(), effects->waterSpray.Get()};
    }
    static int Count(const engine::Ref<ParticleEmitter>& a, const engine::Ref<ParticleEmitter>& b) {
        return a->ParticleCount() + b->ParticleCount();
    }
    int Smoke() const { return Count(effects->smokeLeft, effects->smokeRight); }
    int Dust() const { return Count(effects->dustLeft, effects->dustRight); }

    DriverBot bot{world};
    CarEffects* effects = nullptr;
};

TEST_F(CarEffectsDrive, EveryEmitterIsWiredAndQuietAtRest) {
    for (ParticleEmitter* e : All()) ASSERT_NE(e, nullptr);
    Frames(30);
    for (ParticleEmitter* e : All()) EXPECT_EQ(e->ParticleCount(), 0) << e->Owner()->Name();
}

// The road runs from z -70 to 190; the ford spans z 220 to 240, the dirt track 250 to 270.
TEST_F(CarEffectsDrive, SlidingTyresSmokeOnTheRoadAndRaiseDustOnDirt) {
    Launch({0, 0.6f, 0}, 2.5);
    EXPECT_EQ(Smoke(), 0) << "a straight pull-away on the road leaves no smoke";
    // A handbrake turn at speed.
    world.input().QueueKey("space", true);
    Hold(0.8, [&] { bot.Drive(false, false, 1); });
    world.input().QueueKey("space", false);
    EXPECT_GT(Smoke(), 5);
    EXPECT_EQ(Dust(), 0);
    // The smoke hangs where the tyres were, not on the car.
    const Vec3 car = bot.Position();
    float furthest = 0;
    for (int i = 0; i < effects->smokeLeft->ParticleCount(); ++i)
        furthest = std::max(furthest, engine::Distance(effects->smokeLeft->Pool()[i].position, car));
    EXPECT_GT(furthest, 2.0f);

    Launch({0, 0.6f, 247}, 1.5);
    EXPECT_TRUE(effects->onDirt);
    EXPECT_GT(Dust(), 5);
    EXPECT_EQ(Smoke(), 0) << "dirt throws dust, not smoke";
}

TEST_F(CarEffectsDrive, TheFordSpraysAndTheSprayOutlastsTheSplash) {
    Launch({0, 0.6f, 221}, 1.0);
    EXPECT_GT(effects->waterSpray->ParticleCount(), 10);
    EXPECT_EQ(effects->mudSpray->ParticleCount(), 0);
    effects->waterSplash->SetActive(false); // as leaving the ford does
    Frames();
    EXPECT_GT(effects->waterSpray->ParticleCount(), 0) << "the drops in the air fall on";
}

TEST_F(CarEffectsDrive, TheBoostBurnsAFlameOnlyWhileItLasts) {
    Launch({0, 0.6f, -60}, 1.0);
    EXPECT_EQ(effects->boostFlame->ParticleCount(), 0);
    world.input().QueueKey("left shift", true);
    Hold(0.5, [&] { bot.Drive(true, false); });
    EXPECT_GT(effects->boostFlame->ParticleCount(), 5);
    world.input().QueueKey("left shift", false);
    Hold(0.5, [&] { bot.Drive(true, false); });
    EXPECT_EQ(effects->boostFlame->ParticleCount(), 0) << "the flame dies with the boost";
}

TEST_F(CarEffectsDrive, OnlyAHardKnockThrowsSparks) {
    engine::Impact knock;
    knock.point = bot.Position() + Vec3{0, 0.5f, 2};
    knock.normal = {0, 0, -1};
    knock.relativeVelocity = {0, 0, 3};
    effects->OnImpact(knock);
    EXPECT_EQ(effects->sparks->ParticleCount(), 0) << "a nudge";
    knock.relativeVelocity = {0, 0, 15};
    effects->OnImpact(knock);
    EXPECT_GT(effects->sparks->ParticleCount(), 20);
    EXPECT_EQ(effects->sparks->Owner()->WorldPosition(), knock.point);
}

} // namespace
