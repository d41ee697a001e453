// The parking sensors as every car prefab carries them: a wall before the front bumper, or
// behind the back one, lights the light for its distance on the driving screen's panel.
#include "tests/garage/CarCustomizationTestKit.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "missions/SensorScript.h"

namespace {

constexpr const char* kColours[] = {"Green", "Yellow", "Red"};

class CarParkingSensors : public CarWorld, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        CarWorld::SetUp();
        panel = world.CreateObject("Panel");
        panel->SetTag("ParkingSensor");
        for (const char* side : {"Front", "Back"})
            for (const char* colour : kColours) {
                engine::SceneObject* light = world.CreateObject(std::string("Sensor") + side + colour, panel);
                light->SetActive(false);
            }
        car = Spawn(GetParam())->Owner();
        // Held still above the road, so only the wall is near.
        car->GetComponent<engine::Rigidbody>()->isKinematic = true;
        car->SetLocalPosition({0, 0, 0});
        wall = world.CreateObject("Wall")->AddComponent<engine::BoxCollider>();
        wall->size = {6, 2, 1};
        PlaceWall(20, true);
        for (int i = 0; i < 3; ++i) Frame();
    }

    float Bumper(bool front) const {
        return car->FindChild("ParkingSensors")->FindChild(front ? "Front" : "Back")->LocalPosition().z;
    }
    // The wall's near face `gap` metres past the bumper.
    void PlaceWall(float gap, bool front) {
        const float z = Bumper(front) + (front ? gap + 0.5f : -gap - 0.5f);
        wall->Owner()->SetLocalPosition({0, 1.0f, z});
    }
    std::array<bool, 3> Lit(bool front) const {
        std::array<bool, 3> lit{};
        for (size_t i = 0; i < 3; ++i)
            lit[i] = panel->FindChild(std::string("Sensor") + (front ? "Front" : "Back") + kColours[i])->activeSelf();
        return lit;
    }
    bool Beeping(bool front) const {
        const auto* sensor = car->FindChild("ParkingSensors")->FindChild(front ? "Front" : "Back")->GetComponent<SensorScript>();
        bool any = false;
        for (const SensorLevel& level : sensor->levels) any = any || level.AS->isPlaying();
        return any;
    }

    engine::SceneObject* panel = nullptr;
    engine::SceneObject* car = nullptr;
    engine::BoxCollider* wall = nullptr;
};

TEST_P(CarParkingSensors, AWallNearABumperLightsTheLightForItsDistance) {
    EXPECT_EQ(Lit(true), (std::array<bool, 3>{false, false, false})) << "nothing near, nothing lit";
    EXPECT_FALSE(Beeping(true));
    struct Case {
        float gap;
        bool front;
        std::array<bool, 3> lit;
    };
    // The first light stands for the nearest level (see the HUD's panel).
    for (const Case c : {Case{1.3f, true, {false, false, true}}, Case{0.7f, true, {false, true, false}},
                         Case{0.2f, true, {true, false, false}}, Case{0.2f, false, {true, false, false}},
                         Case{1.3f, false, {false, false, true}}}) {
        PlaceWall(c.gap, c.front);
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(Lit(c.front), c.lit) << "gap " << c.gap << (c.front ? " front" : " back");
        EXPECT_TRUE(Beeping(c.front)) << "gap " << c.gap;
        EXPECT_FALSE(Beeping(!c.front)) << "gap " << c.gap;
    }
    // Gone out of reach: the beeping stops.
    PlaceWall(5, false);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(Beeping(false));
}

INSTANTIATE_TEST_SUITE_P(EveryCar, CarParkingSensors, ::testing::Range(1, 9));

} // namespace
