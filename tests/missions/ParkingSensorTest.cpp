/*
 * Drives a parking sensor through hand-sent zone events and single frames, then reads which
 * indicators are lit and which beeps play. OnZoneStay gives the sensor its obstacle, and in the
 * frame after it the distance from the car's body picks one level, which lights the indicator with
 * the same index and sounds its own beep. Other tests cover faulty scene data, the component that
 * supplies the body collider, the one that switches the sensor off by speed or ownership, and
 * loading from data. Faults count as reported once by searching the log from a marked position.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "missions/SensorConnector.h"
#include "missions/SensorScript.h"
#include "missions/SensorSpeedLimit.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using engine::Vec3;

// Matches part of a line, so a check can name the stable words of a message without its prefix or
// object name.
size_t LinesSince(uint64_t from, const std::string& text) {
    size_t n = 0;
    for (const auto& line : engine::Log::LinesSince(from))
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

// A car whose body collider sits at the origin and whose front sensor sits 5 m behind it, so
// the distance that counts is the obstacle's to the body; the driving screen's six indicators;
// three looping beeps with rates 0.33, 0.66 and 1 of a 1 m range; and a 1 m obstacle box whose
// near face is placed at a chosen distance ahead of the body. Nothing overlaps, so the zone
// events are the ones each test sends.
class ParkingSensor : public ::testing::Test {
protected:
    // No frame runs in here, so a test can still change the sensor's fields, the tags or the
    // indicator names before the sensor first updates.
    ParkingSensor() {
        world.Service<engine::AudioMixer>().Clips().Add("beep", engine::AudioClip(std::vector<float>(4800, 0.5f), 1, 48000));
        hud = world.CreateObject("Hud");
        hud->SetTag("ParkingSensor");
        for (const char* name : {"SensorFrontGreen", "SensorFrontYellow", "SensorFrontRed", "SensorBackGreen",
                                 "SensorBackYellow", "SensorBackRed"})
            world.CreateObject(name, hud);
        car = world.CreateObject("Car");
        body = world.CreateObject("Body", car)->AddComponent<engine::SphereCollider>();
        body->radius = 0.05f;
        engine::SceneObject* sensorObject = world.CreateObject("FrontSensor", car);
        sensorObject->SetLocalPosition({0, 0, -5});
        // The sensor needs a collider on its own object and senses nothing without one, which a
        // later test shows by leaving it out.
        auto* trigger = sensorObject->AddComponent<engine::SphereCollider>();
        trigger->radius = 0.05f;
        trigger->isTrigger = true;
        sensor = sensorObject->AddComponent<SensorScript>();
        sensor->isFront = true;
        sensor->carCollider = body;
        // Levels run from nearest to farthest, and the order matters: the first rate above the
        // distance wins, so a large rate placed first would hide the smaller ones.
        for (float rate : {0.33f, 0.66f, 1.0f}) {
            auto* beep = world.CreateObject("Beep", car)->AddComponent<engine::AudioSource>();
            beep->clip = "beep";
            beep->loop = true;
            sensor->levels.push_back({beep, rate});
        }
        obstacle = world.CreateObject("Wall")->AddComponent<engine::BoxCollider>();
        // Five metres is beyond the largest rate, so nothing is in range until a test moves the
        // box.
        PlaceObstacle(5);
    }

    // The position is the box's centre and half its depth is 0.5 m: a distance of 0.2 puts the
    // centre at 0.7 and the near face at 0.2.
    void PlaceObstacle(float distance) { obstacle->Owner()->SetLocalPosition({0, 0, distance + 0.5f}); }
    void Frame() { world.RunFrame(1.0f / 60.0f); }
    // The obstacle stays inside the sensor for a frame.
    void StayFrame() {
        // The event comes before the frame so that the sensor's update in that frame already knows
        // the obstacle.
        sensor->OnZoneStay(*obstacle);
        Frame();
    }
    engine::SceneObject* Indicator(const char* name) { return hud->FindChild(name); }
    // Green, yellow, red, in the same order as the levels, so the result can be compared directly
    // with Sounding.
    std::array<bool, 3> Lit(bool front = true) {
        const char* prefix = front ? "SensorFront" : "SensorBack";
        std::array<bool, 3> lit{};
        int i = 0;
        for (const char* colour : {"Green", "Yellow", "Red"})
            lit[size_t(i++)] = Indicator((std::string(prefix) + colour).c_str())->activeSelf();
        return lit;
    }
    // A paused beep counts as silent here. The sensor holds its beeps paused instead of stopping
    // them.
    std::array<bool, 3> Sounding() {
        std::array<bool, 3> on{};
        for (size_t i = 0; i < 3; ++i) on[i] = sensor->levels[i].AS->isPlaying();
        return on;
    }

    engine::World world;
    engine::SceneObject* hud = nullptr;
    engine::SceneObject* car = nullptr;
    engine::SphereCollider* body = nullptr;
    SensorScript* sensor = nullptr;
    engine::BoxCollider* obstacle = nullptr;
};

TEST_F(ParkingSensor, WithNoObstacleSeenNothingChangesAndNothingSounds) {
    // A mix of lit and dark indicators as the screen left them; another trigger is no obstacle.
    Indicator("SensorFrontYellow")->SetActive(false);
    auto* zone = world.CreateObject("Zone")->AddComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    for (int i = 0; i < 3; ++i) {
        sensor->OnZoneStay(*zone);
        Frame();
    }
    // A trigger is not taken as an obstacle, so the sensor still has nothing to measure to and
    // leaves the indicators alone.
    EXPECT_FALSE(sensor->col);
    EXPECT_FALSE(sensor->colliding);
    EXPECT_EQ(Lit(), (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(Sounding(), (std::array<bool, 3>{false, false, false}));
    for (const SensorLevel& level : sensor->levels) EXPECT_TRUE(level.AS->isPaused()) << "started and held paused";
    ASSERT_EQ(sensor->ParkingSensors.size(), 3u);
    EXPECT_EQ(sensor->ParkingSensors[0].Get(), Indicator("SensorFrontGreen"));
    EXPECT_EQ(sensor->ParkingSensors[2].Get(), Indicator("SensorFrontRed"));
}

TEST_F(ParkingSensor, TheFirstLevelWhoseRateExceedsTheDistanceLightsAndBeeps) {
    struct Case {
        float distance;
        std::array<bool, 3> lit;
    };
    // The distances jump back and forth, so every step must also put out what the last one lit. At
    // 0.5 the rate 0.33 is too small and 0.66 is the first above it, giving yellow; 1.2 is above
    // all three and gives nothing. Each distance is at least 0.1 from a rate, so the body's radius
    // of 0.05 cannot tip a case.
    for (const Case c : {Case{0.5f, {false, true, false}}, Case{1.2f, {false, false, false}},
                         Case{0.2f, {true, false, false}}, Case{0.9f, {false, false, true}}}) {
        PlaceObstacle(c.distance);
        StayFrame();
        EXPECT_EQ(Lit(), c.lit) << c.distance;
        EXPECT_EQ(Sounding(), c.lit) << c.distance;
        // The obstacle's near face lies at exactly the chosen distance from the origin, so the z
        // of the measured point equals it.
        EXPECT_NEAR(sensor->collidePoint.z, c.distance, 1e-4f);
    }
}

TEST_F(ParkingSensor, MutedTheIndicatorsStillWorkButNothingSounds) {
    sensor->mute = true;
    PlaceObstacle(0.5f);
    StayFrame();
    EXPECT_EQ(Lit(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(Sounding(), (std::array<bool, 3>{false, false, false}));
}

TEST_F(ParkingSensor, AfterTheObstacleLeavesTheIndicatorsFollowItSilently) {
    PlaceObstacle(0.5f);
    StayFrame();
    ASSERT_EQ(Sounding(), (std::array<bool, 3>{false, true, false}));
    // Leaving the zone ends the sound but does not clear col. The sensor goes on measuring to the
    // same obstacle, so the move to 0.2 lights green without a new zone event.
    sensor->OnZoneExit(*obstacle);
    Frame();
    EXPECT_EQ(Sounding(), (std::array<bool, 3>{false, false, false}));
    PlaceObstacle(0.2f);
    Frame();
    EXPECT_EQ(Lit(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(Sounding(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(sensor->col.Get(), obstacle);
}

TEST_F(ParkingSensor, TheBackSensorDrivesTheBackIndicators) {
    // Changed before the first frame, so that the sensor picks the back indicators when it looks
    // them up by name.
    sensor->isFront = false;
    PlaceObstacle(0.2f);
    StayFrame();
    EXPECT_EQ(Lit(false), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(Lit(true), (std::array<bool, 3>{true, true, true})) << "the front ones are left alone";
}

TEST_F(ParkingSensor, BadSceneDataIsReportedOnceAndTheSensorCarriesOn) {
    // Marks the log here, so only messages from this point on are counted.
    const uint64_t from = engine::Log::NextSequence();
    // A fourth level with no indicator to drive, and the red indicator missing from the screen.
    auto* fourth = world.CreateObject("Beep", car)->AddComponent<engine::AudioSource>();
    fourth->clip = "beep";
    fourth->loop = true;
    // Its rate of 5 would win at 2 m, where the first three fail, so any sound at that distance
    // would show that the fourth level is in use.
    sensor->levels.push_back({fourth, 5.0f});
    // Renaming keeps the object in place but makes the lookup by name miss it. This too has to
    // happen before the first frame.
    Indicator("SensorFrontRed")->SetName("Red");
    PlaceObstacle(0.9f); // the red level's distance
    // Three frames rather than one, since a fault reported in each frame would then be counted
    // three times.
    for (int i = 0; i < 3; ++i) StayFrame();
    EXPECT_EQ(LinesSince(from, "levels after the third are ignored"), 1u);
    EXPECT_EQ(LinesSince(from, "has no child SensorFrontRed"), 1u);
    // The missing light does not silence its level: the third beep plays on its own.
    EXPECT_EQ(Sounding(), (std::array<bool, 3>{false, false, true}));
    PlaceObstacle(2.0f); // only the ignored fourth level reaches this far
    StayFrame();
    EXPECT_EQ(Sounding(), (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(fourth->isPlaying());
    // Back in the yellow range, the two indicators that were found still switch as usual.
    PlaceObstacle(0.5f);
    StayFrame();
    EXPECT_FALSE(Indicator("SensorFrontGreen")->activeSelf());
    EXPECT_TRUE(Indicator("SensorFrontYellow")->activeSelf());
}

TEST_F(ParkingSensor, WithoutItsOwnColliderOrTheScreenTheSensorSensesNothing) {
    const uint64_t from = engine::Log::NextSequence();
    // Removing the tag hides the whole panel from the sensor, which finds it by tag and not by
    // name.
    hud->SetTag("Untagged");
    // The fixture's own sensor would report the missing panel as well, and it shares its beeps
    // with the bare one, so it must be off for the counts and the silence to belong to the bare
    // sensor.
    sensor->SetEnabled(false);
    auto* bare = world.CreateObject("BareSensor", car)->AddComponent<SensorScript>();
    bare->carCollider = body;
    bare->levels = sensor->levels;
    for (int i = 0; i < 3; ++i) {
        bare->OnZoneStay(*obstacle);
        Frame();
    }
    EXPECT_EQ(LinesSince(from, "found no object tagged ParkingSensor"), 1u);
    EXPECT_EQ(LinesSince(from, "has no collider of its own"), 1u);
    EXPECT_TRUE(bare->ParkingSensors.empty());
    EXPECT_EQ(Sounding(), (std::array<bool, 3>{false, false, false}));
}

TEST_F(ParkingSensor, TheConnectorHandsOverTheCarsFirstColliderOnceItExists) {
    sensor->carCollider = nullptr;
    auto* connector = sensor->Owner()->AddComponent<SensorConnector>();
    connector->carController = car->AddComponent<platform::VehicleController>();
    // The connector retries: finding nothing in this frame leaves OK false and the search open for
    // the next.
    Frame();
    EXPECT_FALSE(connector->OK) << "no Colliders child yet";

    // The first collider depth first among the descendants, not one on "Colliders" itself.
    engine::SceneObject* colliders = world.CreateObject("Colliders", car);
    colliders->AddComponent<engine::BoxCollider>()->isTrigger = true;
    engine::SceneObject* group = world.CreateObject("Group", colliders);
    auto* driver = world.CreateObject("DriverCollider", group)->AddComponent<engine::BoxCollider>();
    driver->isTrigger = true;
    // Nearer to the top than DriverCollider but later in the order. A search level by level would
    // pick this one, while depth first goes down into Group before it.
    world.CreateObject("Later", colliders)->AddComponent<engine::BoxCollider>()->isTrigger = true;
    Frame();
    EXPECT_TRUE(connector->OK);
    EXPECT_EQ(sensor->carCollider.Get(), driver);

    // Emptying the field again shows that OK ends the search for good. A collider assigned once is
    // not restored if something clears it.
    sensor->carCollider = nullptr;
    Frame();
    EXPECT_FALSE(sensor->carCollider) << "done connecting, it tries no more";
}

TEST_F(ParkingSensor, AboveWalkingPaceOrOnAnotherPlayersCarTheSensorIsOffAndDark) {
    auto* limit = sensor->Owner()->AddComponent<SensorSpeedLimit>();
    auto* controller = car->AddComponent<platform::VehicleController>();
    limit->carController = controller;
    PlaceObstacle(0.5f);
    StayFrame();
    ASSERT_EQ(Sounding(), (std::array<bool, 3>{false, true, false}));

    struct Case {
        float speed;
        bool on;
    };
    // Up a kicker at speed, then backing into a bay.
    for (const Case c : {Case{40, false}, Case{-14, true}, Case{-16, false}, Case{15, true}}) {
        controller->speed = c.speed;
        // Two frames, so that the limit can switch the sensor and the result can reach lights and
        // beeps whichever of the two components updates first.
        StayFrame();
        StayFrame();
        EXPECT_EQ(sensor->enabled(), c.on) << c.speed;
        // The empty braces give three false values. A sensor switched off must put its lights out,
        // unlike one that has merely seen no obstacle and leaves them as they were.
        const std::array<bool, 3> expected = c.on ? std::array<bool, 3>{false, true, false} : std::array<bool, 3>{};
        EXPECT_EQ(Lit(), expected) << c.speed;
        EXPECT_EQ(Sounding(), expected) << c.speed;
    }

    // Another online player's copy of a car: its sensors leave this player's lights alone.
    auto* sync = car->AddComponent<platform::NetworkCarSync>();
    // Standing still is within the limit, so from here on only the ownership of the car can turn
    // the sensor off.
    controller->speed = 0;
    StayFrame(); // off the network, the sync takes the car for this device's own
    sync->isMine = false;
    StayFrame();
    EXPECT_FALSE(sensor->enabled());
    EXPECT_EQ(Lit(), (std::array<bool, 3>{}));
    sync->isMine = true;
    // The first frame brings the sensor back on and the second gives it time to measure and light
    // up again.
    StayFrame();
    StayFrame();
    EXPECT_EQ(Lit(), (std::array<bool, 3>{false, true, false})) << "the player's own car online";
}

// Loads a car with a sensor from scene data and checks the fields only. No frame runs, so nothing
// here depends on the sensor's behaviour, on a panel or on the beep clip being present.
TEST(ParkingSensorData, TheSensorAndItsLevelsComeFromSceneData) {
    engine::World world;
    const auto scene = engine::Json::parse(R"({"objects": [
        {"name": "Car", "components": [{"type": "VehicleController"}], "children": [
            {"name": "Beep", "components": [{"type": "AudioSource", "clip": "beep", "loop": true}]},
            {"name": "Sensor", "components": [
                {"type": "SphereCollider", "isTrigger": true},
                {"type": "SensorScript", "maxdistance": 2.5, "mute": true, "isFront": true,
                 "levels": [{"AS": {"ref": "Car/Beep"}, "rate": 0.33}, {"AS": null, "rate": 0.66}]},
                {"type": "SensorConnector", "carController": {"ref": "Car"}}]}]}]})");
    ASSERT_TRUE(world.Scenes().LoadSceneFromData("Street", scene));
    auto* sensor = world.FindByName("Sensor")->GetComponent<SensorScript>();
    ASSERT_NE(sensor, nullptr);
    ASSERT_EQ(sensor->levels.size(), 2u);
    // The data names the object by its path, Car/Beep, and the loader turns that into the
    // AudioSource on it, because the field has that type.
    EXPECT_EQ(sensor->levels[0].AS.Get(), world.FindByName("Beep")->GetComponent<engine::AudioSource>());
    EXPECT_FLOAT_EQ(sensor->levels[1].rate, 0.66f);
    // A level without a sound is kept with an empty reference. Dropping it would shift the later
    // levels onto the wrong indicators.
    EXPECT_FALSE(sensor->levels[1].AS);
    EXPECT_FLOAT_EQ(sensor->maxdistance, 2.5f);
    // The data does not mention distance, so this is its default. It is a separate field and does
    // not follow maxdistance.
    EXPECT_FLOAT_EQ(sensor->distance, 2);
    EXPECT_TRUE(sensor->mute);
    auto* connector = world.FindByName("Sensor")->GetComponent<SensorConnector>();
    EXPECT_EQ(connector->carController.Get(), world.FindByName("Car")->GetComponent<platform::VehicleController>());
}

} // namespace
