// Every mission course of the game scene, played by a bot: chosen as the menu chooses it, the
// car stands at the course's start behind the barrier; the barrier opens after the countdown;
// putting the car (or the ball) on the finish, or on enough of the course's objects, wins the
// mission once, pays the course's reward and opens the next mission.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "missions/FinishScript.h"
#include "missions/GorevScripti.h"
#include "missions/MissionCatalogue.h"
#include "missions/ScoringKinds.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "tests/DriverBot.h"
#include "tests/GameWorld.h"

namespace {

using engine::SceneObject;

void Collect(SceneObject& o, const std::string& tag, std::vector<SceneObject*>& out) {
    if (o.Tag() == tag) out.push_back(&o);
    for (size_t i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), tag, out);
}

FinishScript* FindFinish(SceneObject& o) {
    if (auto* f = o.GetComponent<FinishScript>()) return f;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (FinishScript* f = FindFinish(*o.Child(i))) return f;
    return nullptr;
}

const ScoringKind* KindNamed(const char* name) {
    for (int i = 0; i < ScoringKinds::Count; ++i)
        if (std::string(ScoringKinds::All()[i].typeName) == name) return &ScoringKinds::All()[i];
    return nullptr;
}

class MissionCourse : public GameWorld, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        mission = GetParam();
        // As the missions list leaves the store: free play in the city, in mission mode.
        prefs().SetInt("GorevSistemi", 1);
        prefs().SetInt("gorev", mission);
        prefs().SetInt("GameplayType", 2);
        prefs().SetInt("isMultiplayer", 0);
        prefs().SetInt("currentSelectedCar", 1);
        prefs().SetInt("DahiliPara", 100);
        next = "gorevkilit" + std::to_string(mission < 30 ? mission + 1 : 30);
        prefs().SetInt(next, 0);
        Load("GameScene");
        Frames(2);
        course = world.FindByPath("Missions/Gorev" + std::to_string(mission));
        auto* manager = platform::VehicleSceneManager::Instance();
        car = manager && manager->activePlayerVehicle ? manager->activePlayerVehicle->Owner() : nullptr;
    }
    bool Won() { return world.FindByPath("Canvas/MissionComplete")->activeSelf(); }
    // Puts `what` on `where` and lets the physics see it.
    void Place(SceneObject* what, const SceneObject* where) {
        what->SetWorldPosition(where->WorldPosition() + engine::Vec3{0, 0.3f, 0});
        Frames(3);
    }

    int mission = 0;
    std::string next;
    SceneObject* course = nullptr;
    SceneObject* car = nullptr;
};

TEST_P(MissionCourse, StartsBehindItsBarrierAndIsWonOnceAtItsGoal) {
    ASSERT_NE(course, nullptr);
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(course->activeInHierarchy());
    const int other = mission % 30 + 1;
    EXPECT_FALSE(world.FindByPath("Missions/Gorev" + std::to_string(other))->activeSelf());
    auto* run = course->GetComponent<GorevScripti>();
    ASSERT_NE(run, nullptr);
    const engine::Vec3 start{run->PozisyonXdegeri, run->PozisyonYdegeri, run->PozisyonZdegeri};
    EXPECT_LT((car->WorldPosition() - start).Length(), 3.0f) << "the car stands at the start";
    SceneObject* barrier = world.FindByPath("Missions/Gorev" + std::to_string(mission) + "/Barrier");
    ASSERT_NE(barrier, nullptr);
    EXPECT_TRUE(barrier->activeSelf());
    Frames(200);
    EXPECT_FALSE(barrier->activeSelf()) << "the countdown opens the way";
    EXPECT_FALSE(Won());

    const int reward = [&] {
        const MissionCatalogue::CourseActivation* row = MissionCatalogue::Activation(mission);
        if (!row->scoringKind) {
            FinishScript* finish = FindFinish(*course);
            EXPECT_NE(finish, nullptr) << "a course without collecting has a finish";
            if (!finish) return 0;
            std::vector<SceneObject*> balls;
            Collect(*course, "Top", balls);
            // A ball course is won by the ball: the car cannot get into the goal.
            Place(balls.empty() ? car : balls.front(), finish->Owner());
            return finish->ParaOdulu;
        }
        const ScoringKind* kind = KindNamed(row->scoringKind);
        EXPECT_NE(kind, nullptr);
        if (!kind) return 0;
        std::vector<SceneObject*> objects;
        Collect(*course, kind->tag, objects);
        EXPECT_GE(int(objects.size()) * kind->points, kind->goal) << "enough " << kind->tag << " to win";
        // Placed on one, the car may take its neighbours with it: those are gone.
        const std::vector<engine::Ref<SceneObject>> left(objects.begin(), objects.end());
        for (size_t i = 0; i < left.size() && !Won(); ++i)
            if (left[i]) Place(car, left[i].Get());
        auto* detector = world.FindByPath("Missions/Detector1");
        auto* scoring = dynamic_cast<CourseScoring*>(detector->GetComponentByTypeName(row->scoringKind));
        return scoring ? scoring->ParaOdulu : 0;
    }();
    EXPECT_TRUE(Won());
    EXPECT_GT(reward, 0);
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 100 + reward);
    EXPECT_EQ(prefs().GetInt(next), 1) << "the next mission opens";
    Frames(30);
    EXPECT_EQ(prefs().GetInt("DahiliPara"), 100 + reward) << "paid once";
    EXPECT_FALSE(world.FindByPath("Canvas/TimeUp")->activeSelf()) << "the won course's timer stops";
}

INSTANTIATE_TEST_SUITE_P(AllThirty, MissionCourse, ::testing::Range(1, 31));

// A point of a finish course's route and the speed to be down to there.
struct Waypoint {
    engine::Vec3 at;
    float kmh = 1000;
};

// The route along a finish course's road, from its pieces in course order ("03_Corner"): the
// end of each straight, the middle of each corner, the gaps of the gates and slaloms, over the
// kickers, into the finish. Each point's speed follows from how sharply the route turns there.
std::vector<Waypoint> RouteOf(const SceneObject& lot, const engine::Vec3& start, const engine::Vec3& finish) {
    std::vector<Waypoint> route;
    const SceneObject* slalom = nullptr;
    for (size_t i = 0; i < lot.ChildCount(); ++i) {
        const SceneObject& piece = *lot.Child(i);
        const std::string& name = piece.Name();
        if (name.size() < 4 || !std::isdigit(static_cast<unsigned char>(name[0])) || name[2] != '_') continue;
        const std::string kind = name.substr(3);
        const engine::Vec3 at = piece.WorldPosition().Horizontal(), ahead = piece.Forward().Horizontal().Normalized();
        const auto* look = piece.GetComponent<engine::MeshRenderer>();
        const float half = look ? look->size.z / 2 : 0;
        if (kind == "Road") {
            route.push_back({at + ahead * half});
        } else if (kind == "Corner") {
            route.push_back({at});
        } else if (kind == "Slalom") {
            slalom = &piece;
        } else if (kind == "Bollard" && slalom) {
            // Through the middle of the way past its arm, between the post and the far wall;
            // round a post alone as far from it as it stands from the middle of the road.
            const engine::Vec3 right = slalom->Right().Horizontal().Normalized();
            const engine::Vec3 middle = slalom->WorldPosition().Horizontal();
            const float post = Dot(at - middle, right);
            const SceneObject* arm = piece.FindChild("Arm");
            if (arm) {
                const float armSide = Dot(arm->WorldPosition().Horizontal() - middle, right) > post ? 1.0f : -1.0f;
                const float wall = -armSide * slalom->GetComponent<engine::MeshRenderer>()->size.x / 2;
                route.push_back({at + right * ((post + wall) / 2 - post), 30});
            } else {
                route.push_back({at - right * (2 * post)});
            }
        } else if (kind == "Gate") {
            // Lined up with the gap well before it: the way in is on its axis, not cut from a corner.
            while (!route.empty() && Dot(route.back().at - at, ahead) > -10) route.pop_back();
            route.push_back({at - ahead * 10, 40});
            route.push_back({at, 40});
            route.push_back({at + ahead * half, 50});
        } else if (kind == "Kicker") {
            route.push_back({at - ahead * half});
            route.push_back({at + ahead * half});
        }
    }
    route.push_back({finish.Horizontal()});
    engine::Vec3 from = start.Horizontal();
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const engine::Vec3 in = (route[i].at - from).Normalized(), out = (route[i + 1].at - route[i].at).Normalized();
        const float turn = std::acos(std::clamp(Dot(in, out), -1.0f, 1.0f)) * 57.2958f;
        const float kmh = turn >= 60 ? 30 : turn >= 30 ? 45 : turn >= 12 ? 65 : 1000;
        route[i].kmh = std::min(route[i].kmh, kmh);
        from = route[i].at;
    }
    return route;
}

// The courses driven by a bot as a player drives them, with the keys and the tilt: along the
// road to the finish, the ball pushed to its goal, or the nearest objects collected until the
// goal. Every course must be won before its own timer runs out, with time to spare.
class MissionDrive : public MissionCourse {
protected:
    static constexpr float kBrakingMs2 = 5;   // what the bot counts on its brakes for
    static constexpr int kFrameLimit = 150 * 60;

    bool TimeUp() { return world.FindByPath("Canvas/TimeUp")->activeSelf(); }

    // Backs off whatever the car is stuck against, as a player would, when it has stood still
    // with the gas held for a second.
    bool Unstuck(float steer) {
        if (reversing > 0) {
            --reversing;
            bot.Reverse(-steer);
            return true;
        }
        stalled = std::abs(bot.Kmh()) < 2 ? stalled + 1 : 0;
        if (stalled < 60) return false;
        stalled = 0;
        reversing = 50;
        bot.Reverse(-steer);
        return true;
    }

    void FollowRoute(const std::vector<Waypoint>& route, const engine::Vec3& start) {
        if (next >= route.size()) next = route.size() - 1;
        const engine::Vec3 car = bot.Position().Horizontal();
        auto corner = [&](size_t i) { return i == 0 ? start.Horizontal() : route[i - 1].at; };
        // Past a point once across the line through it, square to the way there.
        while (next + 1 < route.size()) {
            const engine::Vec3 leg = (route[next].at - corner(next)).Normalized();
            if (Dot(car - route[next].at, leg) < -1.0f) break;
            ++next;
        }
        // Aims at a point a little down the route from the car, further the faster it goes.
        const engine::Vec3 legStart = corner(next), leg = route[next].at - legStart;
        const float legLength = leg.Length();
        const engine::Vec3 along = leg / std::max(legLength, 0.01f);
        float reach = 3 + std::max(0.0f, bot.Kmh()) / 3.6f * 0.3f;
        engine::Vec3 aim = legStart + along * std::clamp(Dot(car - legStart, along), 0.0f, legLength);
        for (size_t i = next; i < route.size(); ++i) {
            const float left = Distance(aim, route[i].at);
            if (left >= reach || i + 1 == route.size()) {
                aim = aim + (route[i].at - aim).Normalized() * std::min(reach, left);
                break;
            }
            reach -= left;
            aim = route[i].at;
        }
        // As fast as it can still brake down to every slower point ahead.
        float limit = 1000, ahead = Distance(car, route[next].at);
        for (size_t i = next; i < route.size() && ahead < 150; ++i) {
            const float v = route[i].kmh / 3.6f;
            limit = std::min(limit, std::sqrt(v * v + 2 * kBrakingMs2 * ahead) * 3.6f);
            if (i + 1 < route.size()) ahead += Distance(route[i].at, route[i + 1].at);
        }
        if (!Unstuck(std::clamp(bot.BearingTo(aim) / 12.0f, -1.0f, 1.0f))) bot.DriveToward(aim, limit, 3);
    }

    // Behind the ball on its line to the goal, then through it; round again when it runs off.
    void PushBall(const SceneObject& ball, const engine::Vec3& goal) {
        const engine::Vec3 at = ball.WorldPosition().Horizontal(), car = bot.Position().Horizontal();
        const engine::Vec3 line = (goal.Horizontal() - at).Normalized();
        const engine::Vec3 fromCar = (at - car).Normalized();
        const bool lined = Dot(fromCar, line) > 0.96f && Dot(at - car, line) > 1.0f;
        const engine::Vec3 aim = lined ? at + line * 3 : at - line * 4;
        if (!Unstuck(std::clamp(bot.BearingTo(aim) / 12.0f, -1.0f, 1.0f))) bot.DriveToward(aim, lined ? 28 : 16);
    }

    // The nearest object left, counting what lies behind the car's way across the lot as
    // further: the stunt course's kickers are climbed one way only.
    void Collect(const std::vector<engine::Ref<SceneObject>>& objects) {
        const engine::Vec3 car = bot.Position().Horizontal();
        const SceneObject* target = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const engine::Ref<SceneObject>& o : objects) {
            if (!o || o->IsPendingDestroy()) continue;
            const engine::Vec3 d = o->WorldPosition().Horizontal() - car;
            const float cost = d.Length() + 3 * std::max(0.0f, -Dot(d, lotAhead));
            if (cost < best) best = cost, target = o.Get();
        }
        if (!target) return bot.Stop();
        const engine::Vec3 at = target->WorldPosition();
        const float bearing = bot.BearingTo(at), distance = bot.GroundDistanceTo(at);
        const float steer = std::clamp(bearing / 12.0f, -1.0f, 1.0f);
        // Too close and too far round to turn onto: back up turning the other way, as in a
        // three-point turn, rather than circle it.
        if (std::abs(bearing) > 70 && distance < 9) return bot.Reverse(-steer);
        const float kmh = std::abs(bearing) > 40 ? 14 : std::min(70.0f, 22 + distance * 1.2f);
        if (!Unstuck(steer)) bot.DriveToward(at, kmh);
    }

    DriverBot bot{world};
    size_t next = 0;
    int stalled = 0, reversing = 0;
    engine::Vec3 lotAhead{0, 0, 1};
};

TEST_P(MissionDrive, IsWonByDrivingBeforeItsTimeRunsOut) {
    ASSERT_NE(course, nullptr);
    auto* run = course->GetComponent<GorevScripti>();
    ASSERT_NE(run, nullptr);
    const float timeGiven = run->timer;
    const engine::Vec3 start = bot.Position();
    while (!world.FindByPath("Canvas/UiCanvas")->activeSelf() || course->FindChild("Barrier")->activeSelf()) Frames();
    bot.ChooseTiltControls();

    const MissionCatalogue::CourseActivation* row = MissionCatalogue::Activation(mission);
    char lotName[16];
    std::snprintf(lotName, sizeof lotName, "Lot%02d", mission);
    SceneObject* lot = world.FindByPath(std::string("City/MissionLots/") + lotName);
    ASSERT_NE(lot, nullptr);
    lotAhead = lot->Forward().Horizontal();
    FinishScript* finish = FindFinish(*course);
    std::vector<SceneObject*> tagged, balls;
    std::vector<engine::Ref<SceneObject>> objects;
    std::vector<Waypoint> route;
    if (row->scoringKind) {
        ::Collect(*course, KindNamed(row->scoringKind)->tag, tagged);
        objects.assign(tagged.begin(), tagged.end());
    } else {
        ASSERT_NE(finish, nullptr);
        ::Collect(*course, "Top", balls);
        route = RouteOf(*lot, start, finish->Owner()->WorldPosition());
        if (std::getenv("BOT_TRACE"))
            for (size_t i = 0; i < route.size(); ++i) std::printf("point %zu: %.1f %.1f at %.0f\n", i, route[i].at.x, route[i].at.z, route[i].kmh);
    }
    int frames = 0;
    for (; frames < kFrameLimit && !Won() && !TimeUp(); ++frames) {
        if (row->scoringKind) Collect(objects);
        else if (!balls.empty()) PushBall(*balls.front(), finish->Owner()->WorldPosition());
        else FollowRoute(route, start);
        if (std::getenv("BOT_TRACE") && frames % 30 == 0)
            std::printf("t=%.1f at %.1f %.1f kmh %.0f next %zu stalled %d rev %d\n", frames / 60.0f, bot.Position().x, bot.Position().z, bot.Kmh(), next, stalled, reversing);
        Frames();
    }
    bot.Stop();
    const float left = run->timer;
    EXPECT_TRUE(Won()) << "not won in " << timeGiven << " s: the bot stood at " << bot.Position().x << ", "
                       << bot.Position().z << (row->scoringKind ? "" : " heading for point ") << next;
    EXPECT_GT(left, timeGiven * 0.15f) << "won with too little time to spare for a player";
    std::printf("mission %d: won %d, %.1f s of %.0f left\n", mission, int(Won()), left, timeGiven);
}

INSTANTIATE_TEST_SUITE_P(AllThirty, MissionDrive, ::testing::Range(1, 31));

} // namespace
