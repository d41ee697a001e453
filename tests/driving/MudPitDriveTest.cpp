// The test area's mud pit and ford on real physics: a car pulling away in them gains speed far
// more slowly than on the road, and brakes over a longer way.
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/WheelCollider.h"
#include "tests/DriverBot.h"
#include "tests/GameWorld.h"

namespace {

using engine::Vec3;

class MudPitDrive : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Load("TestAlani");
        Frames(2);
        ASSERT_TRUE(bot.Car() && bot.Car()->canControl);
        bot.ChooseTiltControls();
    }
    // Puts the car at rest at `at`, facing +Z, and lets it settle on its wheels.
    void PlaceAtRest(const Vec3& at) {
        bot.Stop();
        engine::SceneObject* car = bot.Car()->Owner();
        auto* body = car->GetComponent<engine::Rigidbody>();
        car->SetWorldPosition(at);
        car->SetWorldRotation(engine::Quat::Identity());
        body->SetVelocity({});
        body->SetAngularVelocity({});
        for (int i = 0; i < 120 && (i < 30 || body->Velocity().Length() > 0.05f); ++i) Frames();
    }
    // km/h after `seconds` of full throttle from rest at `at`.
    float PullAway(const Vec3& at, double seconds) {
        PlaceAtRest(at);
        const double until = world.time().time + seconds;
        while (world.time().time < until) {
            bot.Drive(true, false);
            Frames();
        }
        return bot.Kmh();
    }
    // Metres to a stop under full brakes from `kmh` reached on the road, the brakes coming on at `at`.
    float StoppingDistance(float z) {
        PlaceAtRest({0, 0.6f, z - 120});
        while (bot.Kmh() < 60 && bot.Position().z < z) {
            bot.Drive(true, false);
            Frames();
        }
        while (bot.Position().z < z) {
            bot.Drive(bot.Kmh() < 60, false);
            Frames();
        }
        const float from = bot.Position().z;
        for (int i = 0; i < 60 * 15 && bot.Kmh() > 1; ++i) {
            bot.Drive(false, true);
            Frames();
        }
        return bot.Position().z - from;
    }
    // The grip of the car's first wheel, which the pit and the ford set on all four.
    float Grip() { return bot.Car()->allWheelColliders.front()->forwardFriction.extremumValue; }

    DriverBot bot{world};
};

// The pit spans z 195 to 215, the ford 220 to 240, the road runs from z -70 to 190.
TEST_F(MudPitDrive, ThePitAndTheFordHoldTheCarBack) {
    const float road = PullAway({0, 0.6f, 60}, 2.0);
    const float mud = PullAway({0, 0.6f, 197}, 2.0);
    EXPECT_FLOAT_EQ(Grip(), 0.2f) << "in the mud";
    const float ford = PullAway({0, 0.6f, 222}, 2.0);
    EXPECT_FLOAT_EQ(Grip(), 0.7f) << "in the ford";
    EXPECT_GT(road, 25) << "the car pulls away on the road";
    EXPECT_LT(mud, road * 0.6f) << "road " << road << " km/h, mud " << mud;
    EXPECT_LT(ford, road * 0.9f) << "road " << road << " km/h, ford " << ford;
    EXPECT_GT(ford, mud) << "water holds less than mud";
}

TEST_F(MudPitDrive, BrakingInTheMudTakesLongerThanOnTheRoad) {
    const float road = StoppingDistance(150);
    // The pit is only 20 m long: brake from its start, in a car that came in at the same speed.
    const float mud = StoppingDistance(196);
    EXPECT_GT(mud, road * 1.5f) << "road " << road << " m, into the mud " << mud << " m";
}

} // namespace
