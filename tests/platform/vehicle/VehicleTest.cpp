// The game's cars driven headless: each test builds a bare world (flat ground or a slope), puts
// a real car prefab from the content folder into it and drives it through the controller's
// inputs, the way the game's own input code does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "core/PrefsKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ResourceLibrary.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"
#include "tests/GameWorld.h"

namespace platform::test {
namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSlopeDegrees = 15.0f;
constexpr int kCarCount = 8;

// What the game adds to a player's car during play: another 1 g pulling it down.
class ExtraGravity : public engine::Behaviour {
public:
    void OnPhysicsStep() override {
        auto* body = Owner()->GetComponent<engine::Rigidbody>();
        body->AddForce(engine::PhysicsWorld::Get().Gravity() * body->mass);
    }
};

float Degrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }

// Signed heading about the vertical, degrees, positive to the right of +Z.
float Heading(const Vec3& forward) { return Degrees(std::atan2(forward.x, forward.z)); }

// From one heading to another the short way round, degrees.
float HeadingChange(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }

class VehicleRig {
public:
    engine::World world;
    VehicleController* car = nullptr;
    engine::Rigidbody* body = nullptr;

    VehicleRig() {
        world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
        // Free ride: in the careers the cars' customization adds engine power and top speed,
        // and these tests measure each car as it is tuned.
        world.Prefs().SetInt(Keys::GameplayType, 2);
    }

    // Flat ground in 200 m tiles, 600 m wide and 6 km long: a ray far from the centre of one
    // huge box can miss it, which would drop the car's wheels at speed.
    void FlatGround() {
        for (int x = -1; x <= 1; ++x)
            for (int z = -2; z < 30; ++z) StaticBox({x * 200.0f, -0.5f, z * 200.0f}, {200, 1, 200}, Quat::Identity());
    }

    // A 15° incline rising towards +Z, its surface through the origin.
    Quat Slope() {
        const Quat tilt = Quat::Euler(-kSlopeDegrees, 0, 0);
        StaticBox(tilt.Up() * -0.5f, {40, 1, 120}, tilt);
        return tilt;
    }

    VehicleController* Spawn(int number, const Vec3& position = {0, 0.3f, 0}, const Quat& rotation = Quat::Identity()) {
        engine::SceneObject* root =
            world.Resources().Instantiate("Golf-" + std::to_string(number), position, rotation);
        if (!root) return nullptr;
        car = root->GetComponent<VehicleController>();
        body = root->GetComponent<engine::Rigidbody>();
        // The car as its package makes it: the game's extra gravity, which the cars carry,
        // only where a test asks for it.
        if (auto* gameGravity = dynamic_cast<engine::Behaviour*>(root->GetComponentByTypeName("CarGravity")))
            gameGravity->SetEnabled(false);
        return car;
    }

    void AddExtraGravity() { car->Owner()->AddComponent<ExtraGravity>(); }

    bool StartEngine() {
        car->StartEngine();
        return RunUntil([&] { return car->engineRunning; }, 3);
    }

    void Seconds(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) world.RunFrame(kFrame);
    }
    // Runs frames until `done` holds, at most `seconds` of them; false if it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) {
            if (done()) return true;
            world.RunFrame(kFrame);
        }
        return done();
    }
    // Runs `seconds` of frames, calling `each` after every one.
    void Watch(float seconds, const std::function<void()>& each) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) {
            world.RunFrame(kFrame);
            each();
        }
    }

    float Time() const { return float(world.time().time); }
    Vec3 Position() const { return car->Owner()->WorldPosition(); }
    Vec3 Forward() const { return car->Owner()->Forward(); }
    Vec3 Up() const { return car->Owner()->Up(); }
    std::vector<WheelCollider*> Wheels() const {
        return {car->FrontLeftWheelCollider.Get(), car->FrontRightWheelCollider.Get(),
                car->RearLeftWheelCollider.Get(), car->RearRightWheelCollider.Get()};
    }
    int GroundedWheels() const {
        int n = 0;
        for (WheelCollider* w : Wheels()) n += w->isGrounded();
        return n;
    }

    // Full throttle from where it is until `kmh`; false if it never got there.
    bool AccelerateTo(float kmh, float seconds = 15) {
        car->throttleInput = 1;
        const bool reached = RunUntil([&] { return car->speed >= kmh; }, seconds);
        car->throttleInput = 0;
        return reached;
    }

    void SetGrip(float value) {
        for (WheelCollider* w : Wheels()) {
            w->forwardFriction.extremumValue = w->forwardFriction.asymptoteValue = value;
            w->sidewaysFriction.extremumValue = w->sidewaysFriction.asymptoteValue = value;
        }
    }

private:
    void StaticBox(const Vec3& position, const Vec3& size, const Quat& rotation) {
        engine::SceneObject* o = world.CreateObject("Ground");
        o->SetLocalPosition(position);
        o->SetLocalRotation(rotation);
        o->AddComponent<engine::BoxCollider>()->size = size;
    }
};

// A car of the table, on flat ground, engine running and settled on its wheels.
class ReadyCar {
public:
    explicit ReadyCar(int number, bool extraGravity = false) {
        rig.FlatGround();
        ok = rig.Spawn(number) != nullptr;
        if (!ok) return;
        if (extraGravity) rig.AddExtraGravity();
        ok = rig.StartEngine();
        rig.Seconds(1.5f);
    }
    VehicleRig rig;
    bool ok = false;
};

struct BrakeRun {
    float distance = 0;      // metres travelled from the brake going on until the car stopped
    float lateralDrift = 0;  // metres sideways, off the line it braked on
    float headingChange = 0; // degrees
    bool stopped = false;
};

// From 60 km/h straight ahead, brake held until the car stands; `grip` (when given) is what
// the tyres have left once the brake goes on.
BrakeRun BrakeFrom60(VehicleRig& rig, float grip = 0) {
    BrakeRun run;
    if (!rig.AccelerateTo(60)) return run;
    if (grip > 0) rig.SetGrip(grip);
    const Vec3 start = rig.Position(), direction = rig.Forward();
    const float heading = Heading(direction);
    rig.car->brakeInput = 1;
    // Stopped when the car itself stops going forward: the held brake turns into reverse a
    // moment before that, by the controller's own speed figure.
    run.stopped = rig.RunUntil([&] { return engine::Dot(rig.body->Velocity(), direction) <= 0.05f; }, 15);
    const Vec3 travelled = rig.Position() - start;
    run.distance = engine::Dot(travelled, direction);
    run.lateralDrift = (travelled - direction * run.distance).Length();
    run.headingChange = std::abs(HeadingChange(heading, Heading(rig.Forward())));
    rig.car->brakeInput = 0;
    return run;
}

// ---------------------------------------------------------------------------------------------
// Every car of the game.

class VehicleTest : public testing::TestWithParam<int> {};

// Full throttle from rest: past 60 km/h within 10 s, then up to the car's top speed and no
// further, with and without the game's extra gravity.
TEST_P(VehicleTest, ReachesSixtyQuicklyAndTopsOutAtItsMaxSpeed) {
    for (bool extraGravity : {false, true}) {
        SCOPED_TRACE(extraGravity ? "with the game's extra gravity" : "normal gravity");
        ReadyCar c(GetParam(), extraGravity);
        ASSERT_TRUE(c.ok);
        VehicleRig& rig = c.rig;
        const float start = rig.Time();
        ASSERT_TRUE(rig.AccelerateTo(60, 10)) << "still at " << rig.car->speed << " km/h after 10 s";
        const float zeroToSixty = rig.Time() - start;

        rig.car->throttleInput = 1;
        float top = 0, minUp = 1, deepest = 0;
        rig.Watch(50, [&] {
            top = std::max(top, rig.car->speed);
            minUp = std::min(minUp, rig.Up().y);
            for (WheelCollider* w : rig.Wheels()) deepest = std::max(deepest, w->Compression());
        });
        const float maxspeed = rig.car->maxspeed;
        EXPECT_LE(top, maxspeed + 1.0f) << "0-60 in " << zeroToSixty << " s";
        EXPECT_GE(top, maxspeed * 0.95f) << "0-60 in " << zeroToSixty << " s";
        EXPECT_GT(minUp, 0.99f) << "the car pitched or rolled on a straight";
        EXPECT_LT(deepest, 0.9f) << "the downforce at top speed bottoms the suspension out";
        EXPECT_EQ(rig.GroundedWheels(), 4);
        const std::string suffix = extraGravity ? "WithExtraGravity" : "";
        RecordProperty("zeroToSixty" + suffix, std::to_string(zeroToSixty));
        RecordProperty("topSpeed" + suffix, std::to_string(top));
    }
}

// Standing still, the car rests on its springs with travel to spare, does not sink, and does not
// jitter or creep. The game's extra gravity doubles the load, which must still leave travel.
TEST_P(VehicleTest, SettlesOnItsSuspensionWithTravelToSpare) {
    for (bool extraGravity : {false, true}) {
        SCOPED_TRACE(extraGravity ? "with the game's extra gravity" : "normal gravity");
        ReadyCar c(GetParam(), extraGravity);
        ASSERT_TRUE(c.ok);
        VehicleRig& rig = c.rig;
        rig.Seconds(1.5f);
        const Vec3 rest = rig.Position();
        float maxSpeed = 0, maxTurn = 0;
        rig.Watch(5, [&] {
            maxSpeed = std::max(maxSpeed, rig.body->Velocity().Length());
            maxTurn = std::max(maxTurn, rig.body->AngularVelocity().Length());
        });
        EXPECT_LT(maxSpeed, 0.01f) << "m/s: the car still moves while parked";
        EXPECT_LT(maxTurn, 0.01f) << "rad/s: the parked car rocks";
        EXPECT_LT((rig.Position() - rest).Length(), 0.005f) << "the parked car crept";
        EXPECT_EQ(rig.GroundedWheels(), 4);
        for (WheelCollider* w : rig.Wheels()) {
            EXPECT_GT(w->Compression(), 0.15f) << w->Owner()->Name() << " hangs at full droop";
            EXPECT_LT(w->Compression(), 0.7f) << w->Owner()->Name() << " has too little travel left";
        }
        EXPECT_GT(rig.Up().y, 0.999f);
    }
}

// Braking from 60 km/h stops the car in a short, straight line; on tyres with a fifth of the
// grip it takes much longer.
TEST_P(VehicleTest, BrakesFromSixtyShortAndStraight) {
    ReadyCar normal(GetParam());
    ASSERT_TRUE(normal.ok);
    const BrakeRun grippy = BrakeFrom60(normal.rig);
    ASSERT_TRUE(grippy.stopped);
    EXPECT_LT(grippy.distance, 40.0f);
    EXPECT_GT(grippy.distance, 8.0f) << "stopping harder than tyres can";
    EXPECT_LT(grippy.lateralDrift, 0.3f);
    EXPECT_LT(grippy.headingChange, 2.0f);

    ReadyCar icy(GetParam());
    ASSERT_TRUE(icy.ok);
    const BrakeRun slippery = BrakeFrom60(icy.rig, 0.2f);
    ASSERT_TRUE(slippery.stopped);
    EXPECT_GT(slippery.distance, grippy.distance * 2.5f);
    EXPECT_LT(slippery.headingChange, 5.0f);
    RecordProperty("brakeFrom60", std::to_string(grippy.distance));
    RecordProperty("brakeFrom60Grip02", std::to_string(slippery.distance));
}

// Steering right turns the car right and left turns it left.
TEST_P(VehicleTest, TurnsTheWayItIsSteered) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer > 0 ? "right" : "left");
        ReadyCar c(GetParam());
        ASSERT_TRUE(c.ok);
        VehicleRig& rig = c.rig;
        ASSERT_TRUE(rig.AccelerateTo(30));
        const float heading = Heading(rig.Forward());
        rig.car->throttleInput = 0.3f;
        rig.car->steerInput = steer;
        rig.Seconds(1.5f);
        const float turned = HeadingChange(heading, Heading(rig.Forward()));
        EXPECT_GT(turned * steer, 20.0f) << "turned " << turned << "°";
    }
}

// Full lock at 60 km/h with the throttle held: the car goes round without rolling over, lifting
// a wheel or ploughing on wide, with and without the game's extra gravity.
TEST_P(VehicleTest, StaysUprightTurningHardAtSixty) {
    for (bool extraGravity : {false, true}) {
        SCOPED_TRACE(extraGravity ? "with the game's extra gravity" : "normal gravity");
        ReadyCar c(GetParam(), extraGravity);
        ASSERT_TRUE(c.ok);
        VehicleRig& rig = c.rig;
        ASSERT_TRUE(rig.AccelerateTo(60));
        rig.car->throttleInput = 1;
        rig.car->steerInput = 1;
        float minUp = 1, turned = 0, last = Heading(rig.Forward());
        int liftedFrames = 0;
        rig.Watch(4, [&] {
            minUp = std::min(minUp, rig.Up().y);
            const float now = Heading(rig.Forward());
            turned += HeadingChange(last, now);
            last = now;
            liftedFrames += rig.GroundedWheels() < 4;
        });
        EXPECT_GT(minUp, std::cos(10.0f * std::numbers::pi_v<float> / 180.0f)) << "leaned over more than 10°";
        EXPECT_EQ(liftedFrames, 0) << "frames with a wheel off the ground";
        EXPECT_GT(turned, 100.0f) << "degrees turned in 4 s at full lock";
        rig.car->throttleInput = 0;
        rig.car->steerInput = 0;
        rig.Seconds(2);
        EXPECT_GT(rig.Up().y, 0.999f);
        EXPECT_EQ(rig.GroundedWheels(), 4);
        RecordProperty(extraGravity ? "turnedIn4sWithExtraGravity" : "turnedIn4s", std::to_string(turned));
    }
}

// Flicking full lock left and right every second at 100 km/h: the weight swinging from side to
// side must not roll the car over or lift its wheels.
TEST_P(VehicleTest, StaysFlatThroughAFastSlalom) {
    for (bool extraGravity : {false, true}) {
        SCOPED_TRACE(extraGravity ? "with the game's extra gravity" : "normal gravity");
        ReadyCar c(GetParam(), extraGravity);
        ASSERT_TRUE(c.ok);
        VehicleRig& rig = c.rig;
        ASSERT_TRUE(rig.AccelerateTo(100, 20));
        float minUp = 1;
        int liftedFrames = 0, frame = 0;
        rig.Watch(8, [&] {
            rig.car->steerInput = (frame++ / 60) % 2 ? 1.0f : -1.0f;
            rig.car->throttleInput = rig.car->speed < 100 ? 1.0f : 0.0f;
            minUp = std::min(minUp, rig.Up().y);
            liftedFrames += rig.GroundedWheels() < 4;
        });
        EXPECT_GT(minUp, std::cos(10.0f * std::numbers::pi_v<float> / 180.0f)) << "leaned over more than 10°";
        EXPECT_EQ(liftedFrames, 0) << "frames with a wheel off the ground";
        EXPECT_GT(rig.car->speed, 80.0f) << "the slalom scrubbed the speed off";
    }
}

// Holding the brake from standstill backs the car up, no faster than its reverse limit.
TEST_P(VehicleTest, ReversesOnTheBrakeFromStandstill) {
    ReadyCar c(GetParam());
    ASSERT_TRUE(c.ok);
    VehicleRig& rig = c.rig;
    const Vec3 start = rig.Position(), forward = rig.Forward();
    rig.car->brakeInput = 1;
    float slowest = 0;
    rig.Watch(10, [&] { slowest = std::min(slowest, rig.car->speed); });
    const float limit = rig.car->reverseMaxSpeed;
    EXPECT_EQ(rig.car->currentGear, -1);
    EXPECT_LT(engine::Dot(rig.Position() - start, forward), -20.0f) << "did not back up";
    EXPECT_LT(rig.car->speed, -limit * 0.85f) << "reverse is too slow";
    EXPECT_GT(slowest, -limit - 2.0f) << "reverse overran its limit";
}

// A drop of two metres with the game's extra gravity: the car lands on its wheels and settles
// instead of bouncing away or tipping over.
TEST_P(VehicleTest, LandsADropOnItsWheels) {
    VehicleRig rig;
    rig.FlatGround();
    ASSERT_TRUE(rig.Spawn(GetParam(), {0, 2.3f, 0}));
    rig.AddExtraGravity();
    float bounce = 0;
    bool landed = false;
    rig.Watch(3, [&] {
        landed = landed || rig.GroundedWheels() > 0;
        if (landed) bounce = std::max(bounce, rig.body->Velocity().y);
    });
    EXPECT_LT(bounce, 1.5f) << "m/s upwards after touching down";
    EXPECT_GT(rig.Up().y, 0.999f);
    EXPECT_EQ(rig.GroundedWheels(), 4);
    EXPECT_LT(rig.body->Velocity().Length(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cars, VehicleTest, testing::Range(1, kCarCount + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Golf" + std::to_string(info.param); });

// ---------------------------------------------------------------------------------------------
// The test area as the game builds it: the chosen car, flat out over the kicker ramp on the
// straight with the game's extra gravity, flies, lands on its wheels and drives on.

class VehicleTestAreaJumpTest : public GameWorld, public testing::WithParamInterface<int> {};

TEST_P(VehicleTestAreaJumpTest, LandsTheKickerRampOnItsWheels) {
    prefs().SetInt(Keys::currentSelectedCar, GetParam());
    Load("TestAlani");
    Frames(2);
    auto* car = world.FindComponent<VehicleController>();
    ASSERT_TRUE(car);
    ASSERT_EQ(car->Owner()->Name(), "Golf-" + std::to_string(GetParam()));
    car->canControl = false;
    car->Owner()->AddComponent<ExtraGravity>();
    for (int i = 0; i < 120 && !car->engineRunning; ++i) Frames();
    ASSERT_TRUE(car->engineRunning);

    engine::SceneObject* body = car->Owner();
    auto grounded = [&] {
        int n = 0;
        for (auto& w : car->allWheelColliders) n += w->isGrounded();
        return n;
    };
    car->throttleInput = 1;
    float minUp = 1, peak = 0;
    int airborne = 0;
    for (int i = 0; i < 60 * 20 && body->WorldPosition().z < 140; ++i) {
        Frames();
        minUp = std::min(minUp, body->Up().y);
        peak = std::max(peak, body->WorldPosition().y);
        airborne += grounded() == 0;
    }
    ASSERT_GE(body->WorldPosition().z, 140.0f) << "never got past the ramp";
    EXPECT_GT(airborne, 10) << "frames in the air: the ramp should throw the car";
    EXPECT_GT(peak, 1.0f);
    EXPECT_GT(minUp, 0.9f) << "tipped over in the air or on landing";
    Frames(60);
    EXPECT_EQ(grounded(), 4);
    EXPECT_GT(body->Up().y, 0.99f);
    EXPECT_GT(car->speed, 60.0f);
    EXPECT_LT(std::abs(body->WorldPosition().x), 3.0f) << "landed off the straight";
}

INSTANTIATE_TEST_SUITE_P(Cars, VehicleTestAreaJumpTest, testing::Range(1, kCarCount + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Golf" + std::to_string(info.param); });

// ---------------------------------------------------------------------------------------------
// Off the edge of the world: flat out over the end of a small ground, then a long fall. With no
// wheel on the ground nothing presses the car down harder than gravity, and the air slows the
// fall to a steady speed instead of a runaway.

TEST(VehicleFallTest, FallsNoFasterThanGravityAndLevelsOutInTheAir) {
    for (int number : {1, 6}) {
        SCOPED_TRACE("Golf-" + std::to_string(number));
        VehicleRig rig;
        engine::SceneObject* ground = rig.world.CreateObject("Ground");
        ground->SetLocalPosition({0, -0.5f, 40});
        ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 100};
        ASSERT_TRUE(rig.Spawn(number));
        ASSERT_TRUE(rig.StartEngine());
        rig.car->throttleInput = 1;
        ASSERT_TRUE(rig.RunUntil([&] { return rig.GroundedWheels() == 0 && rig.Position().z > 90; }, 30))
            << "never drove off the edge";
        const float g = engine::PhysicsWorld::Get().Gravity().Length();
        rig.Seconds(0.5f); // clear of the edge
        // Over whole seconds: a frame holds one physics step or two.
        float lastVy = rig.body->Velocity().y, steepest = 0;
        std::vector<float> fallSpeeds;
        int frame = 0;
        rig.Watch(80, [&] {
            if (++frame % 60) return;
            const float vy = rig.body->Velocity().y;
            steepest = std::max(steepest, lastVy - vy);
            lastVy = vy;
            if (frame % 600 == 0) fallSpeeds.push_back(rig.body->Velocity().Length() * 3.6f);
        });
        EXPECT_LT(steepest, g * 1.01f) << "m/s² downwards: pushed down harder than gravity";
        ASSERT_GE(fallSpeeds.size(), 8u);
        const float last = fallSpeeds.back(), before = fallSpeeds[fallSpeeds.size() - 2];
        EXPECT_TRUE(std::isfinite(last));
        EXPECT_LT(last, 1000.0f) << "km/h after 80 s of falling";
        EXPECT_LT(last - before, last * 0.01f) << "km/h: still speeding up after 70 s of falling";
    }
}

// ---------------------------------------------------------------------------------------------
// The boost bottle.

TEST(VehicleBoostTest, PullsHarderAndPastTopSpeedUntilTheBottleRunsDry) {
    // From 100 km/h, where the engine rather than the tyres' grip sets the pull.
    auto gainOverTwoSeconds = [](bool boost) {
        ReadyCar c(3);
        if (!c.ok || !c.rig.AccelerateTo(100)) return 0.0f;
        const float from = c.rig.car->speed;
        c.rig.car->throttleInput = 1;
        c.rig.car->boostInput = boost;
        c.rig.Seconds(2);
        return c.rig.car->speed - from;
    };
    const float plain = gainOverTwoSeconds(false), boosted = gainOverTwoSeconds(true);
    EXPECT_GT(boosted, plain * 1.3f) << "km/h gained in 2 s: " << plain << " without, " << boosted << " with";

    ReadyCar c(3);
    ASSERT_TRUE(c.ok);
    VehicleController& car = *c.rig.car;
    car.throttleInput = 1;
    ASSERT_TRUE(c.rig.RunUntil([&] { return car.speed >= car.maxspeed - 1; }, 60));
    car.boostInput = true;
    float top = 0;
    c.rig.Watch(car.nosCapacity + 0.5f, [&] { top = std::max(top, car.speed); });
    EXPECT_EQ(car.nos, 0.0f);
    EXPECT_GT(top, car.maxspeed + 3.0f);
    EXPECT_LE(top, car.maxspeed + car.nosSpeedBonus + 1.0f);
    // Empty: back down to the car's own top speed, and the bottle fills again once let go.
    c.rig.Seconds(10);
    EXPECT_LE(car.speed, car.maxspeed + 1.0f);
    car.boostInput = false;
    c.rig.Seconds(1);
    EXPECT_GT(car.nos, 0.1f);
}

// ---------------------------------------------------------------------------------------------
// The handbrake on a 15° slope, facing up and facing down, for the lightest and heaviest cars.

struct SlopeCase {
    int car;
    bool facingUphill;
};

class VehicleHandbrakeTest : public testing::TestWithParam<SlopeCase> {};

// With the game's extra gravity too: the pull along the slope doubles, and the brake must still
// hold rather than let the car creep a little every step.
TEST_P(VehicleHandbrakeTest, HoldsTheCarStill) {
    for (bool extraGravity : {false, true}) {
        SCOPED_TRACE(extraGravity ? "with the game's extra gravity" : "normal gravity");
        VehicleRig rig;
        const Quat tilt = rig.Slope();
        const Quat facing = GetParam().facingUphill ? tilt : tilt * Quat::AxisAngle(Vec3::Up(), 180);
        ASSERT_TRUE(rig.Spawn(GetParam().car, tilt.Up() * 0.3f, facing));
        if (extraGravity) rig.AddExtraGravity();
        rig.car->handbrakeInput = 1;
        rig.Seconds(2);
        ASSERT_EQ(rig.GroundedWheels(), 4);
        const Vec3 parked = rig.Position();
        rig.Seconds(5);
        EXPECT_LT((rig.Position() - parked).Length(), 0.03f) << "metres crept in 5 s";

        // Let go: the slope is steep enough to roll the car away.
        rig.car->handbrakeInput = 0;
        rig.Seconds(2);
        EXPECT_GT((rig.Position() - parked).Length(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slope, VehicleHandbrakeTest,
                         testing::Values(SlopeCase{1, true}, SlopeCase{1, false}, SlopeCase{5, true},
                                         SlopeCase{5, false}, SlopeCase{8, true}, SlopeCase{8, false}),
                         [](const testing::TestParamInfo<SlopeCase>& info) {
                             return "Golf" + std::to_string(info.param.car) +
                                    (info.param.facingUphill ? "FacingUp" : "FacingDown");
                         });

// ---------------------------------------------------------------------------------------------
// The drive train decides which wheels the engine turns.

struct DriveCase {
    DriveTrain train;
    bool front, rear; // which axles get torque
};

class VehicleDriveTrainTest : public testing::TestWithParam<DriveCase> {};

TEST_P(VehicleDriveTrainTest, PutsTorqueOnlyOnTheDrivenWheels) {
    ReadyCar c(2);
    ASSERT_TRUE(c.ok);
    VehicleRig& rig = c.rig;
    rig.car->SetDriveTrain(int(GetParam().train));
    rig.car->throttleInput = 1;
    rig.Seconds(0.5f);
    const auto wheels = rig.Wheels();
    for (size_t i = 0; i < wheels.size(); ++i) {
        const bool driven = i < 2 ? GetParam().front : GetParam().rear;
        SCOPED_TRACE(wheels[i]->Owner()->Name());
        if (driven) EXPECT_GT(wheels[i]->motorTorque, 0.0f);
        else EXPECT_EQ(wheels[i]->motorTorque, 0.0f);
    }
    EXPECT_GT(rig.car->speed, 5.0f) << "the driven wheels did not move the car";
}

// The engine's torque is shared among the driven wheels, not given to each of them.
TEST(VehicleDriveTrainTotalTest, IsTheSameWhicheverWheelsAreDriven) {
    float totals[3] = {};
    for (int train = 0; train < 3; ++train) {
        ReadyCar c(2);
        ASSERT_TRUE(c.ok);
        c.rig.car->SetDriveTrain(train);
        c.rig.car->throttleInput = 1;
        auto total = [&] {
            float sum = 0;
            for (WheelCollider* w : c.rig.Wheels()) sum += w->motorTorque;
            return sum;
        };
        ASSERT_TRUE(c.rig.RunUntil([&] { return total() > 0; }, 0.1f)); // the first step under throttle
        totals[train] = total();
    }
    EXPECT_GT(totals[0], 0.0f);
    EXPECT_NEAR(totals[1], totals[0], totals[0] * 0.01f);
    EXPECT_NEAR(totals[2], totals[0], totals[0] * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Trains, VehicleDriveTrainTest,
                         testing::Values(DriveCase{DriveTrain::FWD, true, false}, DriveCase{DriveTrain::RWD, false, true},
                                         DriveCase{DriveTrain::AWD, true, true}),
                         [](const testing::TestParamInfo<DriveCase>& info) {
                             return std::string(info.param.front ? (info.param.rear ? "AWD" : "FWD") : "RWD");
                         });

// The driving camera shakes when the car comes down after time in the air, and only then:
// setting off on the ground, or the short settle of a car put down, leaves it steady.
TEST(VehicleCameraLanding, ShakesOnTouchDownAfterAFallAndSettlesAgain) {
    VehicleRig rig;
    rig.FlatGround();
    ASSERT_TRUE(rig.Spawn(1));
    auto* camera = rig.world.CreateObject("Camera")->AddComponent<VehicleCamera>();
    camera->SetTarget(rig.car->Owner());
    float largest = 0;
    rig.Watch(1.5f, [&] { largest = std::max(largest, camera->shake.Strength()); });
    EXPECT_EQ(largest, 0) << "a car put down on the ground shook the view";

    // Lifted six metres: about a second in the air before it lands.
    rig.car->Owner()->SetWorldPosition(rig.Position() + Vec3{0, 6, 0});
    rig.body->SetVelocity(Vec3{});
    ASSERT_TRUE(rig.RunUntil([&] { return rig.GroundedWheels() == 0; }, 0.5f));
    ASSERT_TRUE(rig.RunUntil([&] { return rig.GroundedWheels() > 0; }, 3)) << "the car never came down";
    rig.Seconds(2 * kFrame);
    EXPECT_GT(camera->shake.Strength(), 0.5f) << "a second's fall lands without a shake";
    EXPECT_TRUE(rig.RunUntil([&] { return camera->shake.Strength() == 0; }, 1.5f)) << "the shake never died away";
}

} // namespace
} // namespace platform::test
