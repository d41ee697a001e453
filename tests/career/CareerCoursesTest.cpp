// The real game scene, level by level: the car spawns standing on the course, the checkpoints
// and the finish or the parking bay are where the car can get to, and reaching them ends the
// level.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "career/CareerManager.h"
#include "career/CheckPointManager.h"
#include "career/EndLevelScript.h"
#include "career/StartLevel.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/DriverBot.h"
#include "tests/GameWorld.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr int kMegaRampLevels = 20;
constexpr int kParkingLevels = 15;

// Whether the segment a-b (in the box's own axes) passes through the box of half-extents `half`
// round the origin.
bool SegmentCrossesBox(const Vec3& a, const Vec3& b, const Vec3& half) {
    float enter = 0, leave = 1;
    const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z}, extent[3] = {half.x, half.y, half.z};
    for (int axis = 0; axis < 3; ++axis) {
        const float d = to[axis] - from[axis];
        if (std::abs(d) < 1e-6f) {
            if (std::abs(from[axis]) > extent[axis]) return false;
            continue;
        }
        float t0 = (-extent[axis] - from[axis]) / d, t1 = (extent[axis] - from[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

class CareerCourses : public GameWorld {
protected:
    void Play(int gameplayType, int level) {
        prefs().SetInt("currentSelectedCar", 1);
        prefs().SetInt("isMultiplayer", 0);
        prefs().SetInt("GameplayType", gameplayType);
        prefs().SetInt("current_selected_level" + std::to_string(gameplayType), level);
        Load("GameScene");
        // The menu's grid picks the world; a scene started on its own keeps the manager's.
        if (CareerManager* career = CareerManager::Instance()) career->CurrentWorldId = gameplayType;
        Frames(2);
    }

    platform::VehicleController* Car() { return bot.Car(); }

    EndLevelScript* Ending() { return world.FindComponent<EndLevelScript>(true); }

    void Drive(bool gas, bool brake, float steer = 0) { bot.Drive(gas, brake, steer); }

    // Puts the car on `place` facing its way and lets it settle for `seconds`.
    void Teleport(SceneObject* place, float seconds, float lift = 0.5f) {
        SceneObject* car = Car()->Owner();
        car->SetWorldPosition(place->WorldPosition() + Vec3{0, lift, 0});
        car->SetWorldRotation(place->WorldRotation());
        if (engine::Rigidbody* body = Car()->Body()) {
            body->SetVelocity(Vec3{});
            body->SetAngularVelocity(Vec3{});
        }
        Frames(int(seconds * 60));
    }

    static std::string LevelPath(const char* area, int level) {
        std::string number = std::to_string(level + 1);
        if (number.size() < 2) number = "0" + number;
        return std::string(area) + "/Level" + number;
    }

    static std::vector<SceneObject*> Checkpoints(SceneObject* level) {
        std::vector<SceneObject*> out;
        for (int i = 1;; ++i) {
            SceneObject* cp = level->FindChild("Checkpoint" + std::to_string(i));
            if (!cp) return out;
            out.push_back(cp);
        }
    }

    // The car stands on something near `height` and has not dropped into the void.
    void ExpectStandingNear(float height, const std::string& where) {
        const float y = Car()->Owner()->WorldPosition().y;
        EXPECT_NEAR(y, height, 1.5f) << where;
        EXPECT_FALSE(world.FindByPath("Canvas/FailPanel")->activeSelf()) << where << ": the car fell";
    }

    uint64_t from = 0; // log lines from here on
    DriverBot bot{world};
};

TEST_F(CareerCourses, EveryMegaRampLevelIsFinishedThroughItsCheckpoints) {
    for (int level = 0; level < kMegaRampLevels; ++level) {
        SCOPED_TRACE("mega-ramp level " + std::to_string(level + 1));
        Play(0, level);
        SceneObject* area = world.FindByPath(LevelPath("MegaRamp", level));
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(area->activeInHierarchy());
        ASSERT_NE(Car(), nullptr);

        SceneObject* spawn = area->FindChild("SpawnPoint");
        ASSERT_NE(spawn, nullptr);
        Frames(90);
        ExpectStandingNear(spawn->WorldPosition().y, "on the start platform");

        SceneObject* finish = area->FindChild("FinishZone");
        ASSERT_NE(finish, nullptr);
        const std::vector<SceneObject*> checkpoints = Checkpoints(area);
        if (level > 0) {
            EXPECT_FALSE(checkpoints.empty()) << "past the first level every course has a checkpoint";
        }
        if (!checkpoints.empty()) {
            // Straight to the finish does not count while a checkpoint is left.
            Teleport(finish, 0.5f, -1.5f);
            EXPECT_FALSE(Ending()->isEnded) << "the finish took a car that skipped the checkpoints";
            Teleport(spawn, 0.5f, 2.0f);
        }
        for (size_t i = 0; i < checkpoints.size(); ++i) {
            const std::string name = "checkpoint " + std::to_string(i + 1);
            const float road = checkpoints[i]->WorldPosition().y - 1.0f;
            Teleport(checkpoints[i], 1.5f);
            EXPECT_FALSE(checkpoints[i]->activeSelf()) << name << " did not take the car";
            ExpectStandingNear(road, name);
            EXPECT_EQ(CheckPointManager::Instance()->GetCheckPointTransform(), checkpoints[i]) << name;
        }
        Teleport(finish, 1.0f, -1.5f);
        EXPECT_TRUE(Ending()->isEnded) << "the finish did not end the level";
        EXPECT_TRUE(world.FindByPath("Canvas/EndScreen")->activeSelf());
        EXPECT_EQ(prefs().GetInt("A_level_locked_" + std::to_string(level + 1)), 1);
        ExpectStandingNear(finish->WorldPosition().y - 2.0f, "on the finish platform");
    }
}

// A driver bot: flat out, steering for the next piece of road, slowing for a curve ahead unless
// a jump comes first, and holding a jump that lands into a curve to a speed it can brake off.
// The starter car must get every mega-ramp level to the finish this way.
TEST_F(CareerCourses, EveryMegaRampLevelIsDrivenToTheFinishWithTheStarterCar) {
    constexpr float kCurveSpeed = 55; // km/h
    constexpr float kBrakingMs2 = 6;  // what the bot counts on its brakes for
    constexpr float kJumpSpeed = 100; // km/h over a kicker whose landing runs into a curve
    constexpr float kJumpToCurveM = 90;
    for (int level = 0; level < kMegaRampLevels; ++level) {
        SCOPED_TRACE("mega-ramp level " + std::to_string(level + 1));
        Play(0, level);
        SceneObject* area = world.FindByPath(LevelPath("MegaRamp", level));
        // The road pieces in course order ("07_Curve"), then the finish.
        std::vector<SceneObject*> road;
        for (size_t i = 0; i < area->ChildCount(); ++i) {
            const std::string& name = area->Child(i)->Name();
            if (name.size() > 3 && std::isdigit(static_cast<unsigned char>(name[0])) && name[2] == '_')
                road.push_back(area->Child(i));
        }
        road.push_back(area->FindChild("FinishZone"));
        auto is = [](SceneObject* piece, const char* kind) { return piece->Name().find(kind) != std::string::npos; };

        while (!world.FindByPath("Canvas/UiCanvas")->activeSelf()) Frames();
        bot.ChooseTiltControls();
        size_t next = 0;
        int frames = 0;
        for (; frames < 90 * 60 && !Ending()->isEnded; ++frames) {
            const Vec3 at = Car()->Owner()->WorldPosition(), ahead = Car()->Owner()->Forward();
            auto toward = [&](size_t i) {
                Vec3 d = road[i]->WorldPosition() - at;
                d.y = 0;
                return d;
            };
            auto distance = [&](size_t i) { return std::hypot(toward(i).x, toward(i).z); };
            while (next + 1 < road.size()) {
                const Vec3 d = toward(next);
                const bool behind = d.x * ahead.x + d.z * ahead.z < 0;
                if (distance(next) < 6 || (behind && distance(next) < 25)) ++next;
                else break;
            }
            // Far enough ahead to brake down to the curve speed from this speed.
            const float v = Car()->speed / 3.6f, curve = kCurveSpeed / 3.6f;
            const float lookAhead = 90 + std::max(0.0f, v * v - curve * curve) / (2 * kBrakingMs2);
            bool curveAhead = false, jumpIntoCurve = false;
            for (size_t k = next; k < road.size() && distance(k) < lookAhead; ++k) {
                if (is(road[k], "Curve")) {
                    curveAhead = true;
                    break;
                }
                if (is(road[k], "Kicker")) {
                    // A jump that lands just short of a curve is taken at a speed the landing pad
                    // can brake off; any other jump flat out.
                    for (size_t j = k + 1; j < road.size() && j <= k + 3; ++j)
                        if (is(road[j], "Curve") && (road[j]->WorldPosition() - road[k]->WorldPosition()).Length() < kJumpToCurveM)
                            jumpIntoCurve = true;
                    break;
                }
            }
            const float limit = curveAhead ? kCurveSpeed : jumpIntoCurve ? kJumpSpeed : 1000.0f;
            bot.DriveToward(road[next]->WorldPosition(), limit);
            Frames();
            if (world.FindByPath("Canvas/FailPanel")->activeSelf()) break;
        }
        Drive(false, false);
        EXPECT_TRUE(Ending()->isEnded) << "the bot fell or stalled after " << frames / 60 << " s heading for "
                                       << road[next]->Name();
    }
}

// Driven flat out into the finish and braked there: the end screen has the screen to itself,
// and the chase camera is not inside a glowing (see-through) volume that would tint the view.
TEST_F(CareerCourses, TheEndScreenIsSeenClearAfterAFinishAtFullSpeed) {
    Play(0, 0);
    SceneObject* area = world.FindByPath(LevelPath("MegaRamp", 0));
    SceneObject* hud = world.FindByPath("Canvas/UiCanvas");
    while (!hud->activeSelf()) Frames();
    EXPECT_FALSE(world.FindByPath("Canvas/StartLights")->activeSelf()) << "the lights stay once the race is on";
    Drive(true, false);
    for (int frames = 0; frames < 40 * 60 && !Ending()->isEnded; ++frames) Frames();
    Drive(false, false);
    ASSERT_TRUE(Ending()->isEnded);
    Frames(4 * 60);
    EXPECT_TRUE(world.FindByPath("Canvas/EndScreen")->activeSelf());
    EXPECT_FALSE(hud->activeSelf()) << "the driving controls and speed clock stay under the end screen";
    EXPECT_LT(std::abs(Car()->speed), 1.0f) << "the braked car stands";

    // Nothing see-through between the camera and the car: a glowing box round the stopped car
    // would tint the whole view.
    const Vec3 eye = engine::Camera::FindActive(world)->Owner()->WorldPosition();
    SceneObject* carRoot = Car()->Owner();
    // To the car's middle, not the road under its wheels (a glow painted on the road is no veil).
    const Vec3 car = carRoot->WorldPosition() + carRoot->Up() * 0.8f;
    area->VisitDepthFirst([&](SceneObject& o) {
        for (SceneObject* p = &o; p; p = p->Parent())
            if (p == carRoot) return; // the car's own windows
        auto* renderer = o.GetComponent<engine::MeshRenderer>();
        engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
        if (!material || !material->transparent || renderer->shape != engine::MeshShape::Box) return;
        EXPECT_FALSE(SegmentCrossesBox(o.InverseTransformPoint(eye), o.InverseTransformPoint(car), renderer->size * 0.5f))
            << "the camera looks at the car through " << o.Path();
    });
}

TEST_F(CareerCourses, FallingOffTheCourseShowsTheFailPanelAndTheRespawnReturnsToTheLastCheckpoint) {
    Play(0, 4);
    SceneObject* area = world.FindByPath(LevelPath("MegaRamp", 4));
    Frames(60);
    SceneObject* checkpoint = Checkpoints(area).at(0);
    Teleport(checkpoint, 1.0f);
    // Over the side, high above the ground: the fail zone below catches the car.
    SceneObject* car = Car()->Owner();
    car->SetWorldPosition(checkpoint->WorldPosition() + Vec3{60, 0, 0});
    Frames(6 * 60);
    EXPECT_TRUE(world.FindByPath("Canvas/FailPanel")->activeSelf());
    ASSERT_TRUE(world.FindByPath("Canvas/FailPanel/Respawn")->GetComponent<engine::Button>()->CanBeClicked());
    world.FindByPath("Canvas/FailPanel/Respawn")->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(world.FindByPath("Canvas/FailPanel")->activeSelf()) << "the respawn leaves the panel up";
    Frames(120);
    const Vec3 at = car->WorldPosition();
    const Vec3 cp = checkpoint->WorldPosition();
    EXPECT_NEAR(at.x, cp.x, 2.0f);
    EXPECT_NEAR(at.z, cp.z, 4.0f);
    EXPECT_NEAR(at.y, cp.y - 1.0f, 1.5f);
}

// Below the world floor (past the edge of the ground, under every fail zone) the car is put
// back: at the last checkpoint passed, before any at its spawn point; in the city and the test
// area at its spawn point.
TEST_F(CareerCourses, ACarBelowTheWorldFloorComesBackToTheLastCheckpointElseItsSpawn) {
    auto fallOut = [&](const std::string& where) {
        SceneObject* car = Car()->Owner();
        car->SetWorldPosition({900, -60, 900});
        Car()->Body()->SetVelocity({0, -80, 0});
        Frames(3);
        EXPECT_LT(Car()->Body()->Velocity().Length(), 5.0f) << where;
        EXPECT_TRUE(engine::Log::ContainsSince("fell out of the world", from)) << where;
    };
    Play(0, 4);
    SceneObject* area = world.FindByPath(LevelPath("MegaRamp", 4));
    SceneObject* spawn = area->FindChild("SpawnPoint");
    Frames(60);
    from = engine::Log::NextSequence();
    fallOut("mega-ramp, no checkpoint yet");
    Frames(90);
    ExpectStandingNear(spawn->WorldPosition().y, "back on the start platform");
    EXPECT_LT(std::hypot(Car()->Owner()->WorldPosition().x - spawn->WorldPosition().x,
                         Car()->Owner()->WorldPosition().z - spawn->WorldPosition().z), 3.0f);

    SceneObject* checkpoint = Checkpoints(area).at(0);
    Teleport(checkpoint, 1.0f);
    from = engine::Log::NextSequence();
    fallOut("mega-ramp, past a checkpoint");
    Frames(90);
    ExpectStandingNear(checkpoint->WorldPosition().y - 1.0f, "back at the checkpoint");
    EXPECT_NEAR(Car()->Owner()->WorldPosition().x, checkpoint->WorldPosition().x, 2.0f);
    EXPECT_NEAR(Car()->Owner()->WorldPosition().z, checkpoint->WorldPosition().z, 4.0f);

    for (const char* scene : {"GameScene", "TestAlani"}) {
        SCOPED_TRACE(scene);
        prefs().SetInt("GameplayType", 2);
        Load(scene);
        Frames(90);
        ASSERT_NE(Car(), nullptr);
        const Vec3 start = Car()->Owner()->WorldPosition();
        from = engine::Log::NextSequence();
        fallOut(scene);
        Frames(90);
        const Vec3 at = Car()->Owner()->WorldPosition();
        EXPECT_LT(std::hypot(at.x - start.x, at.z - start.z), 3.0f) << "not back where it started";
        EXPECT_NEAR(at.y, start.y, 2.0f);
    }
}

TEST_F(CareerCourses, EveryParkingLevelEndsWhenTheCarStandsInItsBay) {
    for (int level = 0; level < kParkingLevels; ++level) {
        SCOPED_TRACE("parking level " + std::to_string(level + 1));
        Play(1, level);
        SceneObject* area = world.FindByPath(LevelPath("Parking", level));
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(area->activeInHierarchy());
        ASSERT_NE(Car(), nullptr);
        SceneObject* spawn = area->FindChild("SpawnPoint");
        Frames(120);
        ExpectStandingNear(spawn->WorldPosition().y, "at the start");
        EXPECT_LT(std::abs(Car()->speed), 2.0f) << "the car starts against something";
        EXPECT_FALSE(Ending()->isEnded);

        SceneObject* bay = area->FindChild("StopZone");
        ASSERT_NE(bay, nullptr);
        Teleport(bay, 4.0f, -0.6f);
        ExpectStandingNear(bay->WorldPosition().y - 1.0f, "in the bay");
        EXPECT_TRUE(Ending()->isEnded) << "standing in the bay did not end the level";
        EXPECT_EQ(prefs().GetInt("P_level_locked_" + std::to_string(level + 1)), 1);
    }
}

} // namespace
