// The chase groups of free ride, and starting the car chase.
#include "ai/ArrowCar.h"
#include "driving/CarGravity.h"
#include "platform/outline/OutlineHighlight.h"
#include "tests/driving/DrivingTestKit.h"
#include "world/MissionsData.h"

namespace {

using engine::SceneObject;

// Each test builds its world first, then calls Missions, which wires a MissionsData by hand and
// adds it to that world. The tests then read back which group is shown, which car is chased and
// which level is selected. The stored prefs are the main input, so they are set before Missions or
// the quest call that reads them.
class ChaseGroups : public DrivingWorld {
protected:
    // The object is built outside the world and joins it only after its groups and car list are
    // filled, because the groups are chosen as it is added: the first test checks them without
    // running a frame. Each call also replaces thieves and police, so they refer to the latest
    // groups.
    MissionsData* Missions(std::vector<SceneObject*> list = {}) {
        thieves = world.CreateObject("AiCars");
        police = world.CreateObject("AiPoliceCars");
        auto object = std::make_unique<SceneObject>("MissionsData");
        auto* data = object->AddComponent<MissionsData>();
        data->AiCars = thieves;
        data->AiPoliceCars = police;
        for (SceneObject* car : list) data->AiCarsList.emplace_back(car);
        world.AddToWorld(std::move(object));
        return data;
    }
    SceneObject *thieves = nullptr, *police = nullptr;
};

TEST_F(ChaseGroups, ThePolicePlayerChasesThievesAndTheRacerIsChasedByThePolice) {
    for (int cop : {1, 0}) {
        prefs().SetInt("PlayAsCop", cop);
        MissionsData* data = Missions();
        EXPECT_EQ(MissionsData::instance, data);
        EXPECT_EQ(thieves->activeSelf(), cop == 1) << "PlayAsCop " << cop;
        EXPECT_EQ(police->activeSelf(), cop == 0) << "PlayAsCop " << cop;
        // The old MissionsData goes, and a frame passes, before the next round creates its own and
        // expects instance to point to it.
        world.Destroy(data->Owner());
        Frame();
    }
    // Online the chase cars stay away: they are no one else's to see.
    prefs().SetInt("isMultiplayer", 1);
    // PlayAsCop is still 0 from the loop's last round, which showed the police group offline, so
    // isMultiplayer alone is what hides it here.
    Missions();
    EXPECT_FALSE(thieves->activeSelf());
    EXPECT_FALSE(police->activeSelf());
}

TEST_F(ChaseGroups, TheChaseOutlinesTheFirstCarStillThereAndPointsTheArrowAtIt) {
    SceneObject* player = PlayerCar();
    SceneObject* gone = world.Resources().Instantiate("ThiefCar-1", {0, 0.4f, 40}, engine::Quat::Identity());
    SceneObject* next = world.Resources().Instantiate("ThiefCar-2", {10, 0.4f, 40}, engine::Quat::Identity());
    // A destroyed car keeps its slot in the list: gone was at 0 and next at 1, so the chase must
    // skip the empty slot and report index 1.
    MissionsData* data = Missions({gone, next});
    world.Destroy(gone);
    Frame();
    data->StartCarChase();
    EXPECT_EQ(data->CarToChaseindex, 1);
    EXPECT_TRUE(next->GetComponentInChildren<platform::OutlineHighlight>()->Showing());
    SceneObject* arrow = player->GetComponent<CarGravity>()->ArrowCarObj.Get();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(arrow->GetComponent<ArrowCar>()->target.Get(), next);
    // With no car left the chase does not start.
    world.Destroy(next);
    // The first chase left the arrow on, so it is switched off by hand; if it stays off, the
    // second call did not start a chase.
    arrow->SetActive(false);
    Frame();
    data->StartCarChase();
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(ChaseGroups, TheMegaRampQuestPlaysTheRampLevelAfterTheLastFinished) {
    // Six finished levels select level 7, overwriting the 1 stored for type 0, while the 3 stored
    // for type 1 must survive.
    prefs().SetInt("FinishedLvl0", 6);
    prefs().SetInt("current_selected_level0", 1);
    prefs().SetInt("current_selected_level1", 3);
    SceneObject* car = PlayerCar();
    MissionsData* data = Missions();
    Frame();
    data->LoadMegaRampQuest();
    EXPECT_EQ(data->activeCarObject.Get(), car->GetComponent<platform::VehicleController>());
    EXPECT_EQ(prefs().GetInt("GameplayType"), 0) << "whatever the quest screen last showed";
    EXPECT_EQ(prefs().GetInt("current_selected_level0"), 7);
    EXPECT_EQ(prefs().GetInt("current_selected_level1"), 3);
}

} // namespace
