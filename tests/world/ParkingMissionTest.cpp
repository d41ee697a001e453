// The parking mission's start places, taken in turn.
#include "engine/core/SceneObject.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "tests/driving/DrivingTestKit.h"
#include "world/MissionsData.h"

namespace {

using engine::SceneObject;

// Sets up the player's car, two start places, a hidden message and the MissionsData that links
// them. The world owns the objects, so the raw pointers hold only as long as the fixture's world
// does.
class ParkingMission : public DrivingWorld {
protected:
    void SetUp() override {
        DrivingWorld::SetUp();
        car = PlayerCar();
        city = world.CreateObject("PoliceParkingSpawnCity");
        city->SetWorldPosition({-180, 0.3f, 170});
        // The city place is turned by 90 degrees and the country place is not, so the heading
        // checks show that the car takes the rotation of its place as well as the position.
        city->SetWorldRotation(engine::Quat::Euler(0, 90, 0));
        country = world.CreateObject("PoliceParkingSpawnCountry");
        country->SetWorldPosition({1000, 0.3f, 1290});
        message = world.CreateObject("PoliceParkingMsg");
        message->SetActive(false);
        // The object is built outside the world and joins it once its fields are filled, so the
        // component has its places and message by the first frame.
        auto object = std::make_unique<SceneObject>("MissionsData");
        data = object->AddComponent<MissionsData>();
        data->PoliceParkingSpawnCity = city;
        data->PoliceParkingSpawnCountry = country;
        data->PoliceParkingMsg = message;
        world.AddToWorld(std::move(object));
        Frame();
    }
    SceneObject *car = nullptr, *city = nullptr, *country = nullptr, *message = nullptr;
    MissionsData* data = nullptr;
};

TEST_F(ParkingMission, StartsInTheCityThenTheCountryThenTheCityAgain) {
    // The third entry checks the wrap: the turn goes 0, 1 and back to 0, which is the city again.
    for (SceneObject* place : {city, country, city}) {
        car->SetWorldPosition({0, 0.4f, 0});
        data->GoToParkingMission();
        EXPECT_LT((car->WorldPosition() - place->WorldPosition()).Length(), 1e-3f) << place->Name();
        EXPECT_LT(engine::Distance(car->Forward(), place->Forward()), 1e-3f) << place->Name();
        EXPECT_TRUE(data->IsCallLaterPending("ExitFromCar")) << "the player gets out there";
        RunFor(0.3);
    }
    EXPECT_TRUE(message->activeSelf());
}

TEST_F(ParkingMission, AnotherPlayersCarStaysWhereItIsButTheTurnMovesOn) {
    auto* sync = car->GetComponent<platform::NetworkCarSync>();
    // An enabled sync with isMine false marks the car as another player's.
    sync->SetEnabled(true);
    sync->isMine = false;
    car->SetWorldPosition({5, 0.4f, 5});
    data->GoToParkingMission();
    EXPECT_LT((car->WorldPosition() - engine::Vec3{5, 0.4f, 5}).Length(), 1e-3f);
    EXPECT_FALSE(message->activeSelf());
    EXPECT_FALSE(data->IsCallLaterPending("ExitFromCar"));
    // The turn went from 0 to 1 although no car moved, so the next call uses the country place and
    // wraps the number to 0.
    EXPECT_EQ(data->ParkingLocationNbr, 1);
    sync->isMine = true;
    data->GoToParkingMission();
    EXPECT_LT((car->WorldPosition() - country->WorldPosition()).Length(), 1e-3f);
    EXPECT_EQ(data->ParkingLocationNbr, 0);
}

} // namespace
