// The test area's soft ground on real physics: a car pulling away in the mud pit or the ford gains
// speed far more slowly than on the road and brakes over a longer way; the dirt track and the
// sand keep its tracks.
#include "driving/DeformableGO.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Terrain.h"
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
        bot.PutAtRest(at);
        const engine::Rigidbody* body = bot.Car()->Body();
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

// Past the ford: the dirt track (z 250 to 270) takes the rear tyres' ruts and the sand patch
// (z 270 to 290, a terrain) sinks under them.
TEST_F(MudPitDrive, TheDirtTrackAndTheSandKeepTheTyresTracks) {
    auto* track = world.FindByPath("GroundSurfaces/DirtTrack")->GetComponent<DeformableGO>();
    auto* sand = world.FindByPath("GroundSurfaces/SandPatch")->GetComponent<engine::Terrain>();
    ASSERT_TRUE(track && sand);
    const std::vector<Vec3> flat = track->vertices;
    const int samples = sand->Resolution();
    const engine::HeightBlock before = sand->GetHeights(0, 0, samples, samples);
    PlaceAtRest({0, 0.6f, 244});
    while (bot.Position().z < 295 && world.time().time < 60) {
        bot.DriveToward({0, 0, 300}, 25, 5);
        Frames();
    }
    size_t pressed = 0;
    for (size_t i = 0; i < flat.size(); ++i) pressed += track->vertices[i].y < flat[i].y - 1e-4f;
    EXPECT_GT(pressed, 20u) << "ruts in the dirt";
    EXPECT_LT(pressed, flat.size() / 4) << "only where the tyres ran";
    const engine::HeightBlock after = sand->GetHeights(0, 0, samples, samples);
    size_t sunk = 0;
    for (size_t i = 0; i < before.values.size(); ++i) sunk += after.values[i] < before.values[i];
    EXPECT_GT(sunk, 4u) << "tracks in the sand";
    EXPECT_LT(sunk, before.values.size() / 4);
}

} // namespace
