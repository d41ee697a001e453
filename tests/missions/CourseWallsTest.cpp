// The walls that line the road of every finish course: each piece of the road has its kerb walls
// where the course says, and a car aimed from the start straight at a finish round a corner runs
// into them instead of cutting across the lot.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "missions/MissionCatalogue.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "tests/GameWorld.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

bool FinishCourse(int mission) { return !MissionCatalogue::Activation(mission)->scoringKind; }

std::string LotPath(int mission) {
    char name[8];
    std::snprintf(name, sizeof name, "Lot%02d", mission);
    return std::string("City/MissionLots/") + name;
}

// The kind of a road piece, from its "NN_Kind" name; empty for anything else on the lot.
std::string PieceKind(const SceneObject& o) {
    const std::string& n = o.Name();
    bool numbered = n.size() > 3 && std::isdigit(static_cast<unsigned char>(n[0])) &&
                    std::isdigit(static_cast<unsigned char>(n[1])) && n[2] == '_';
    return numbered ? n.substr(3) : "";
}

class CourseWalls : public GameWorld {
protected:
    void LoadMission(int mission) {
        prefs().SetInt("GorevSistemi", 1);
        prefs().SetInt("gorev", mission);
        prefs().SetInt("GameplayType", 2);
        prefs().SetInt("isMultiplayer", 0);
        prefs().SetInt("currentSelectedCar", 1);
        Load("GameScene");
        Frames(2);
    }
    // How far along the ray from `from` the first solid is, if one is within `reach`.
    std::optional<float> WallAt(const Vec3& from, const Vec3& direction, float reach) {
        auto hit = engine::PhysicsWorld::Get(world).Raycast(from, direction, reach);
        return hit ? std::optional<float>(hit->distance) : std::nullopt;
    }
};

TEST_F(CourseWalls, EveryRoadPieceIsWalledWhereTheRoadDoesNotGoOn) {
    LoadMission(1);
    const float slack = 0.05f; // a wall's inner face stands on the road's edge
    for (int mission = 1; mission <= 30; ++mission) {
        if (!FinishCourse(mission)) continue;
        SceneObject* lot = world.FindByPath(LotPath(mission));
        ASSERT_NE(lot, nullptr) << mission;
        int pieces = 0;
        for (size_t i = 0; i < lot->ChildCount(); ++i) {
            SceneObject& piece = *lot->Child(i);
            const std::string kind = PieceKind(piece);
            if (kind != "Start" && kind != "Road" && kind != "Corner" && kind != "Slalom" && kind != "Gate" &&
                kind != "Kicker" && kind != "FinishRoad")
                continue;
            ++pieces;
            SCOPED_TRACE("mission " + std::to_string(mission) + " " + piece.Name());
            const Vec3 size = piece.GetComponent<engine::MeshRenderer>()->size;
            // Over the road surface at the piece's middle (a kicker's origin is half its height up).
            const Vec3 from = piece.WorldPosition() + Vec3{0, 0.5f, 0};
            const Vec3 right = piece.Right(), ahead = piece.Forward();
            const float half = size.x / 2 + slack;
            if (kind == "Corner") {
                // Walled across the far end and on one side; open where the road comes in and
                // on the side it turns to.
                EXPECT_TRUE(WallAt(from, ahead, half)) << "the far end";
                EXPECT_FALSE(WallAt(from, -ahead, half + 2)) << "where the road comes in";
                EXPECT_NE(bool(WallAt(from, right, half + 2)), bool(WallAt(from, -right, half + 2)))
                    << "one side walled, the road leaving by the other";
                continue;
            }
            EXPECT_TRUE(WallAt(from, right, half)) << "the right side";
            EXPECT_TRUE(WallAt(from, -right, half)) << "the left side";
            if (kind == "Start") {
                EXPECT_TRUE(WallAt(from, -ahead, size.z / 2 + slack)) << "behind the car";
            }
        }
        EXPECT_GT(pieces, 2) << "mission " << mission << " has a road";
    }
}

bool HasCorner(const SceneObject& lot) {
    for (size_t i = 0; i < lot.ChildCount(); ++i)
        if (PieceKind(*lot.Child(i)) == "Corner") return true;
    return false;
}

class CourseWallsAcross : public CourseWalls, public ::testing::WithParamInterface<int> {};

// A course round a corner has its finish off to the side of the start: a car aimed at it from
// the start, gas down, would cross the open lot to it were there no walls. (On a straight
// course the finish is down the road.)
TEST_P(CourseWallsAcross, ACarAimedAtTheFinishFromTheStartHitsAWallAndDoesNotWin) {
    const int mission = GetParam();
    LoadMission(mission);
    ASSERT_TRUE(HasCorner(*world.FindByPath(LotPath(mission))));
    SceneObject* course = world.FindByPath("Missions/Gorev" + std::to_string(mission));
    auto* manager = platform::VehicleSceneManager::Instance();
    ASSERT_TRUE(course && manager && manager->activePlayerVehicle);
    SceneObject* car = manager->activePlayerVehicle->Owner();
    SceneObject* finish = course->FindChild("Finish");
    ASSERT_NE(finish, nullptr);
    Frames(200); // the countdown opens the barrier

    const Vec3 startAt = car->WorldPosition();
    const Vec3 to = finish->WorldPosition() - car->WorldPosition();
    const float heading = std::atan2(to.x, to.z) * 180.0f / 3.14159265f;
    car->SetWorldRotation(engine::Quat::Euler(0, heading, 0));
    Frames(2);
    world.input().QueueKey("up", true);
    Frames(12 * 60);
    world.input().QueueKey("up", false);
    EXPECT_FALSE(world.FindByPath("Canvas/MissionComplete")->activeSelf());
    EXPECT_GT(Distance(car->WorldPosition(), startAt), 3.0f) << "the car drove off";
}

// The courses round a corner whose finish lies open across the lot from the start (on 17 and 30
// the road's own pieces stand in the way).
INSTANTIATE_TEST_SUITE_P(RoundACorner, CourseWallsAcross, ::testing::Values(2, 4, 13, 19, 23, 24, 26, 29));

} // namespace
