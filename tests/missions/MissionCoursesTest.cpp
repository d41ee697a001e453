// Every mission course of the game scene, played by a bot: chosen as the menu chooses it, the
// car stands at the course's start behind the barrier; the barrier opens after the countdown;
// putting the car (or the ball) on the finish, or on enough of the course's objects, wins the
// mission once, pays the course's reward and opens the next mission.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "missions/FinishScript.h"
#include "missions/GorevScripti.h"
#include "missions/MissionCatalogue.h"
#include "missions/ScoringKinds.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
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
        for (size_t i = 0; i < objects.size() && !Won(); ++i) Place(car, objects[i]);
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

} // namespace
