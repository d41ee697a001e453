// The customization applier on the real car prefabs: what a car shows from the player's saved
// choices and role, what the engine and suspension get, and bad choices.
#include "tests/garage/CarCustomizationTestKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/ui/Slider.h"

namespace {

using engine::Color;
namespace K = CustomizationKeys;

// Nothing is stored in prefs except the free-ride gameplay type from SetUp, so the values read
// here are those the car falls back to. Dressed spawns the car and runs one frame, and the checks
// depend on that frame because the choices are applied in it, not in Spawn.
TEST_F(CarWorld, ARacerWithNoSavedChoicesKeepsItsBuildAndShowsAFullHealthBar) {
    CarCustomization* car = Dressed(1);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(CarCustomization::instance(), car);
    // Prefab numbers start at 1 and CarId at 0, so Golf-1 keeps its choices under index 0. The
    // same step of one is why later tests store keys for 3 and spawn car 4.
    EXPECT_EQ(car->CarId, 0);
    EXPECT_TRUE(car->canStickerBePainted);
    EXPECT_EQ(Body(*car)->color(), car->OrigCarBodyColor);
    EXPECT_EQ(car->OrigCarBodyColor, (Color{0xD8 / 255.0f, 0x34 / 255.0f, 0x2C / 255.0f, 1})) << "car 1's red paint";
    EXPECT_EQ(Body(*car)->mainTexture(), nullptr);
    EXPECT_FALSE(Shown(car->PoliceSiren));
    EXPECT_FALSE(Shown(car->PoliceCollider));
    ASSERT_TRUE(Shown(car->HealthBar));
    EXPECT_EQ(car->HealthBar->GetComponent<engine::Slider>()->value(), 1);
    for (size_t i = 0; i < car->Stickers.size(); ++i) {
        EXPECT_EQ(Sticker(*car, i)->mainTexture(), nullptr);
        // An empty sticker is both without texture and fully transparent, so texture and colour
        // are each checked.
        EXPECT_EQ(Sticker(*car, i)->color(), (Color{0, 0, 0, 0}));
    }
    for (const auto& spoiler : car->Spoilers) EXPECT_FALSE(Shown(spoiler));

    // The car activated last is the one the garage works on; none once it is gone.
    CarCustomization* second = Spawn(2);
    EXPECT_EQ(CarCustomization::instance(), second);
    // The first car is still in the world at this point, yet instance() ends up null: it does not
    // fall back to an earlier car.
    world.Destroy(second->Owner());
    Frame();
    EXPECT_EQ(CarCustomization::instance(), nullptr);
}

// The parameter is the name of the scene the car is spawned in.
class PoliceCar : public CarWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(PoliceCar, WearsItsLiveryLosesItsPrintAndShowsThePoliceDecalUntilAStickerIsChosen) {
    // This replaces the GameScene that SetUp loaded, and comes before the car is spawned so that
    // the car meets the right scene from its first frame.
    InScene(GetParam());
    prefs().SetInt("PlayAsCop", 1);
    // A print is stored on purpose. Without it the null texture check below would pass for any car
    // that never had a print.
    prefs().SetInt(K::CarPrintsCurrent(0), 2);
    CarCustomization* car = Dressed(1);
    EXPECT_EQ(Body(*car)->color(), car->PoliceBodyColor);
    // The check above compares the paint with the prefab's own field and would hold for any value
    // there; this one rules out black.
    EXPECT_NE(car->PoliceBodyColor, Color::Black()) << "car 1 goes out in white";
    EXPECT_EQ(Body(*car)->mainTexture(), nullptr);
    ASSERT_TRUE(car->PoliceLivery);
    EXPECT_TRUE(Shown(car->PoliceLivery));
    ASSERT_TRUE(Shown(car->PoliceSiren));
    EXPECT_FALSE(Shown(car->HealthBar));
    for (size_t i = 0; i < car->Stickers.size(); ++i) {
        // Entry 1 is the police decal, worn here because no sticker key is stored. White leaves
        // the image untinted.
        EXPECT_EQ(Sticker(*car, i)->mainTexture(), car->stickersCollection[1].StickerImage);
        EXPECT_EQ(Sticker(*car, i)->color(), Color::White());
    }
    // The garage shows the siren without its sound.
    const bool inGarage = std::string(GetParam()) == "Menu";
    EXPECT_EQ(car->PoliceSiren->GetComponent<engine::AudioSource>()->enabled(), !inGarage);

    // Back to racer: the livery goes and the unpainted car is in its built colour again.
    prefs().SetInt("PlayAsCop", 0);
    // RefreshCar reads the prefs again and applies them at once, so no frame is needed before the
    // checks.
    car->RefreshCar();
    EXPECT_FALSE(Shown(car->PoliceLivery));
    EXPECT_FALSE(Shown(car->PoliceSiren));
    // No CarColor key is stored, so the body has to return to the colour it was built with and not
    // keep the police paint.
    EXPECT_EQ(Body(*car)->color(), car->OrigCarBodyColor);

    // A sticker the player chose, and paint, go over the livery.
    prefs().SetInt("PlayAsCop", 1);
    // Entry 3 differs from the decal's entry 1 and red differs from its white, so the checks below
    // fail if the police decal is still in place.
    prefs().SetInt(K::CarStickersCurrent(0), 3);
    prefs().SetColor(K::CarStickersColor(0), {1, 0, 0, 1});
    prefs().SetColor(K::CarColor(0), {0, 0, 1, 1});
    car->RefreshCar();
    EXPECT_EQ(Body(*car)->color(), (Color{0, 0, 1, 1}));
    EXPECT_TRUE(Shown(car->PoliceLivery));
    EXPECT_EQ(Sticker(*car, 0)->mainTexture(), car->stickersCollection[3].StickerImage);
    EXPECT_EQ(Sticker(*car, 0)->color(), (Color{1, 0, 0, 1}));
}
// Both names are in the build list that InScene sets; a scene outside that list has no place
// there.
INSTANTIATE_TEST_SUITE_P(Scenes, PoliceCar, ::testing::Values("GameScene", "Menu"));

// All choices are stored before Spawn, so the first frame alone must dress the car, with no
// RefreshCar call.
TEST_F(CarWorld, SavedChoicesDressEveryPart) {
    const int id = 3; // car 4
    prefs().SetColor(K::CarColor(id), {0.1f, 0.2f, 0.3f, 1});
    prefs().SetColor(K::CarWindowsColor(id), {0.5f, 0, 0, 0.4f});
    prefs().SetInt(K::CarPrintsCurrent(id), 2);
    prefs().SetInt(K::CarStickersCurrent(id), 3);
    prefs().SetColor(K::CarStickersColor(id), {0, 1, 0, 0.5f});
    prefs().SetInt(K::CarWheelsCurrent(id), 1);
    prefs().SetColor(K::CarWheelsColor(id), {1, 1, 0, 1});
    prefs().SetInt(K::CarSpoiler(id), 2);
    prefs().SetFloat(K::CarSuspensionFront(id), 0.3f);
    // Another car's choices stay with that car.
    prefs().SetInt(K::CarSpoiler(0), 1);
    CarCustomization* car = Spawn(4);
    // Read between Spawn and Frame, while the suspension still has its built value. After the
    // frame it would no longer be a baseline.
    const float rearBuilt = Suspension(car->currentController->RearLeftWheelCollider);
    Frame();

    EXPECT_EQ(Body(*car)->color(), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(Material(car->CarWindowsColor.Get())->color(), (Color{0.5f, 0, 0, 0.4f}));
    EXPECT_EQ(Body(*car)->mainTexture(), car->printsCollection[2].PrintTexture);
    for (size_t i = 0; i < car->Stickers.size(); ++i) {
        EXPECT_EQ(Sticker(*car, i)->mainTexture(), car->stickersCollection[3].StickerImage);
        EXPECT_EQ(Sticker(*car, i)->color(), (Color{0, 1, 0, 0.5f}));
    }
    // A rim has two materials: slot 0 takes the player's wheel colour, slot 1 is the tyre and
    // takes the catalogue's second replacement untinted.
    const WheelsCollection& rims = car->wheelsCollection[1];
    for (size_t i = 0; i < car->Wheels.size(); ++i) {
        engine::MeshRenderer* rim = Rim(*car, i);
        EXPECT_EQ(rim->GetMesh(), rims.WheelMesh);
        EXPECT_EQ(rim->GetMaterial(0)->color(), (Color{1, 1, 0, 1}));
        EXPECT_EQ(rim->GetMaterial(1)->color(), rims.MaterialReplace2->color()) << "the tyre";
    }
    EXPECT_EQ(rims.MaterialReplace1->color(), (Color{0x3A / 255.0f, 0x3D / 255.0f, 0x42 / 255.0f, 1}))
        << "tinting the fitted rims leaves the catalogue's material alone";
    // Car 4 stored spoiler 2 and car 1 stored spoiler 1. If the keys were mixed up, Spoilers[1]
    // would show instead.
    EXPECT_FALSE(Shown(car->Spoilers[0]));
    EXPECT_FALSE(Shown(car->Spoilers[1]));
    EXPECT_TRUE(Shown(car->Spoilers[2]));
    platform::VehicleController& controller = *car->currentController;
    EXPECT_FLOAT_EQ(Suspension(controller.FrontLeftWheelCollider), 0.3f);
    EXPECT_FLOAT_EQ(Suspension(controller.FrontRightWheelCollider), 0.3f);
    EXPECT_FLOAT_EQ(Suspension(controller.RearLeftWheelCollider), rearBuilt) << "no rear key: as built";
}

// Index 0 is a real entry and -1 is the "none" entry. The car is first dressed with real entries
// so that the second half proves they are taken off again.
TEST_F(CarWorld, NoneEntriesTakeThePrintAndStickersOffAndKeepTheCarsOwnRims) {
    const int id = 0;
    prefs().SetInt(K::CarPrintsCurrent(id), 1);
    prefs().SetInt(K::CarStickersCurrent(id), 0);
    prefs().SetInt(K::CarSpoiler(id), 0);
    CarCustomization* car = Dressed(1);
    ASSERT_NE(Body(*car)->mainTexture(), nullptr);
    ASSERT_NE(Sticker(*car, 0)->mainTexture(), nullptr);
    EXPECT_EQ(Sticker(*car, 0)->color(), Color::White()) << "no sticker colour stored: white";
    // No wheel key is stored yet, so this is the mesh the car was built with.
    const engine::MeshRef ownRims = Rim(*car, 0)->GetMesh();

    prefs().SetInt(K::CarPrintsCurrent(id), -1);
    prefs().SetInt(K::CarStickersCurrent(id), -1);
    prefs().SetInt(K::CarWheelsCurrent(id), -1);
    prefs().SetInt(K::CarSpoiler(id), -1);
    car->RefreshCar();
    EXPECT_EQ(Body(*car)->mainTexture(), nullptr);
    for (size_t i = 0; i < car->Stickers.size(); ++i) {
        EXPECT_EQ(Sticker(*car, i)->mainTexture(), nullptr);
        EXPECT_EQ(Sticker(*car, i)->color(), (Color{0, 0, 0, 0}));
    }
    // No catalogue rims were fitted before, so this shows that -1 leaves the built rims in place,
    // not that it restores them after a change.
    EXPECT_EQ(Rim(*car, 0)->GetMesh(), ownRims);
    for (const auto& spoiler : car->Spoilers) EXPECT_FALSE(Shown(spoiler));
}

TEST_F(CarWorld, ChoicesTheCarHasNoEntryForAreLoggedAndChangeNothing) {
    const int id = 0;
    prefs().SetInt(K::CarPrintsCurrent(id), 9);
    prefs().SetInt(K::CarStickersCurrent(id), 7);
    prefs().SetInt(K::CarWheelsCurrent(id), 12);
    prefs().SetInt(K::CarSpoiler(id), 5);
    prefs().SetInt(K::CarEngine(id), 40);
    // Taken before Spawn, so the searches below count just the lines logged from here on,
    // including any from the spawn itself.
    const uint64_t mark = engine::Log::NextSequence();
    CarCustomization* car = Spawn(1);
    // The mesh and the torque are read before the frame that applies the choices, so they are the
    // built values to compare with.
    const engine::MeshRef ownRims = Rim(*car, 0)->GetMesh();
    const float torque = car->currentController->engineTorque;
    Frame();
    EXPECT_TRUE(engine::Log::ContainsSince("printsCollection has no entry 9", mark));
    EXPECT_TRUE(engine::Log::ContainsSince("stickersCollection has no entry 7", mark));
    EXPECT_TRUE(engine::Log::ContainsSince("wheelsCollection has no entry 12", mark));
    EXPECT_TRUE(engine::Log::ContainsSince("no spoiler 5", mark));
    EXPECT_EQ(Body(*car)->mainTexture(), nullptr);
    EXPECT_EQ(Rim(*car, 0)->GetMesh(), ownRims);
    for (const auto& spoiler : car->Spoilers) EXPECT_FALSE(Shown(spoiler));
    EXPECT_EQ(car->currentController->engineTorque, torque) << "an unknown engine level adds nothing";
}

// Torque and top speed added by one RefreshCar, by gameplay type and engine level bought.
struct EngineCase {
    // Becomes the test's name suffix and is what PrintTo writes.
    const char* name;
    // As the case names below use it: 0 is mega ramp, 1 is parking, 2 is free ride.
    int gameplayType;
    int level; // -1: no engine key
    // Amounts added by one refresh, not totals.
    float torque, maxspeed;
};
// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const EngineCase& c, std::ostream* os) { *os << c.name; }

class EnginePower : public CarWorld, public ::testing::WithParamInterface<EngineCase> {};

TEST_P(EnginePower, AddsTheLevelsTorqueAndTheCareerBonusOnEveryRefresh) {
    const EngineCase& c = GetParam();
    prefs().SetInt("GameplayType", c.gameplayType);
    // Leaving the key out is not the same as storing 0: in free ride, level 0 adds 50 torque and a
    // missing key adds nothing.
    if (c.level >= 0) prefs().SetInt(K::CarEngine(4), c.level);
    CarCustomization* car = Spawn(5);
    platform::VehicleController& controller = *car->currentController;
    // Read before the first frame, which already applies the additions once. Reading later would
    // shift both expectations by one refresh.
    const float torque = controller.engineTorque, maxspeed = controller.maxspeed;
    Frame();
    EXPECT_FLOAT_EQ(controller.engineTorque, torque + c.torque);
    EXPECT_FLOAT_EQ(controller.maxspeed, maxspeed + c.maxspeed);
    // The first frame was one application and this is the second. For ParkingCareerLevel2 that
    // makes 2 * 300 = 600 torque over the built value.
    car->RefreshCar();
    EXPECT_FLOAT_EQ(controller.engineTorque, torque + 2 * c.torque) << "the additions pile up";
    EXPECT_FLOAT_EQ(controller.maxspeed, maxspeed + 2 * c.maxspeed);
}

// The rows separate two sources. Mega ramp without an engine shows the career bonus alone, 150
// torque and 100 speed; free ride shows levels alone, 50 and 100 torque. Parking with level 2 has
// both: 300 - 150 leaves 150 for the level, in step with 50 and 100.
const EngineCase kEngineCases[] = {
    {"ParkingCareerLevel2", 1, 2, 300, 100},
    {"MegaRampNoEngine", 0, -1, 150, 100},
    {"FreeRideLevel0", 2, 0, 50, 0},
    {"FreeRideLevel1", 2, 1, 100, 0},
    {"FreeRideNoEngine", 2, -1, 0, 0},
};
// GoogleTest accepts letters, digits and underscores in these names and needs them unique, so a
// new case must follow that.
INSTANTIATE_TEST_SUITE_P(Cases, EnginePower, ::testing::ValuesIn(kEngineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarWorld, SpoilersAndTheRoleParts) {
    CarCustomization* car = Dressed(2);
    // Stored after the car was dressed, so AddSpoilers has to read the key itself. Car 2 uses
    // index 1.
    prefs().SetInt(K::CarSpoiler(1), 1);
    car->AddSpoilers();
    EXPECT_TRUE(Shown(car->Spoilers[1]));
    EXPECT_FALSE(Shown(car->Spoilers[0]));
    car->ShowPoliceCollider(1);
    EXPECT_TRUE(Shown(car->PoliceCollider));
    car->ShowPoliceCollider(2);
    EXPECT_FALSE(Shown(car->PoliceCollider)) << "only 1 is the police role";

    // A car without a health bar takes the health steps as nothing to do.
    car->HealthBar = nullptr;
    // No checks follow these calls: the test passes if they return with HealthBar null.
    car->ShowHealthBar(true);
    car->ResetHealth();
    car->RpcDamage(0);
}

TEST_F(CarWorld, TheHealthBarShowsTheSlidersValue) {
    CarCustomization* car = Dressed(1);
    engine::SceneObject* fill = car->HealthBar->FindChild("Fill");
    ASSERT_NE(fill, nullptr);
    Frame();
    EXPECT_FLOAT_EQ(fill->LocalScale().x, 1);
    // Kept from the full bar, before the slider moves, as the reference for the colour checks.
    const Color full = Material(fill)->color();
    // 0.32 is what two hits of 0.34 leave of a full bar.
    car->HealthBar->GetComponent<engine::Slider>()->SetValue(0.32f);
    Frame();
    EXPECT_FLOAT_EQ(fill->LocalScale().x, 0.32f);
    // The fill scales about its centre, so it must also move left by half the lost width to keep
    // its left end still: (0.32 - 1) / 2 = -0.34.
    EXPECT_FLOAT_EQ(fill->LocalPosition().x, -0.34f) << "shrunk towards its left end";
    EXPECT_GT(Material(fill)->color().r, full.r) << "redder as it empties";
    EXPECT_LT(Material(fill)->color().g, full.g);
}

} // namespace
