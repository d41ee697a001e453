// The eight car prefabs as the garage needs them: the parts the applier dresses, shop lists of
// one shape on every car with the game's prices, and extra parts that leave handling alone.
#include "tests/garage/CarCustomizationTestKit.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/physics/Collider.h"
#include "platform/vehicle/NetworkCarSync.h"

namespace {

using engine::Color;

class CarContent : public CarWorld, public ::testing::WithParamInterface<int> {};

TEST_P(CarContent, CarriesItsPartsAndTheSameShopListsAsEveryCar) {
    const int number = GetParam();
    CarCustomization* car = Spawn(number);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->CarId, number - 1);
    EXPECT_EQ(car->Owner()->GetComponent<platform::NetworkCarSync>()->CarId, car->CarId);
    ASSERT_NE(car->currentController.Get(), nullptr);

    // The parts: a body whose first material is the paint, glass, rims with their own renderer
    // (rim material, then tyre), decal spots, three spoilers, the police and health parts.
    ASSERT_TRUE(car->FullPaintCarBody);
    ASSERT_NE(Body(*car), nullptr);
    ASSERT_NE(Material(car->CarWindowsColor.Get()), nullptr);
    EXPECT_TRUE(Material(car->CarWindowsColor.Get())->transparent);
    ASSERT_EQ(car->Wheels.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        engine::MeshRenderer* rim = Rim(*car, i);
        ASSERT_NE(rim, nullptr);
        EXPECT_EQ(rim->materials.size(), 2u);
        EXPECT_EQ(rim->GetMesh()->SubMeshCount(), 2u);
    }
    EXPECT_GE(car->Stickers.size(), 2u);
    EXPECT_LE(car->Stickers.size(), 4u);
    for (size_t i = 0; i < car->Stickers.size(); ++i) ASSERT_NE(Sticker(*car, i), nullptr) << i;
    ASSERT_EQ(car->Spoilers.size(), 3u);
    std::set<size_t> spoilerLooks;
    for (const auto& spoiler : car->Spoilers) {
        ASSERT_TRUE(spoiler);
        EXPECT_FALSE(spoiler->activeSelf()) << "hidden until fitted";
        spoilerLooks.insert(spoiler->GetComponent<engine::MeshRenderer>()->GetMesh()->VertexCount());
    }
    EXPECT_EQ(spoilerLooks.size(), 3u) << "three different spoilers";
    ASSERT_TRUE(car->PoliceSiren);
    ASSERT_TRUE(car->HealthBar);
    ASSERT_TRUE(car->PoliceCollider);
    EXPECT_FALSE(car->PoliceCollider->activeSelf());

    // Prices: a career level pays 1000 coins.
    auto inRange = [](int price, int low, int high) { return price >= low && price <= high; };
    ASSERT_EQ(car->printsCollection.size(), 4u);
    EXPECT_EQ(car->printsCollection[0].Price, 0);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(car->printsCollection[i].PrintTexture, nullptr);
        EXPECT_NE(car->printsCollection[i].PrintImage, nullptr);
        if (i > 0) {
            EXPECT_TRUE(inRange(car->printsCollection[i].Price, 300, 800)) << i;
        }
    }
    ASSERT_EQ(car->stickersCollection.size(), 5u);
    EXPECT_EQ(car->stickersCollection[0].Price, 0);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NE(car->stickersCollection[i].StickerImage, nullptr);
        if (i > 0) {
            EXPECT_TRUE(inRange(car->stickersCollection[i].Price, 150, 400)) << i;
        }
    }
    ASSERT_EQ(car->wheelsCollection.size(), 4u);
    EXPECT_EQ(car->wheelsCollection[0].Price, 0);
    EXPECT_EQ(car->wheelsCollection[0].WheelMesh->Positions(), Rim(*car, 0)->GetMesh()->Positions())
        << "the free set is the car's own rims";
    for (size_t i = 0; i < 4; ++i) {
        const WheelsCollection& w = car->wheelsCollection[i];
        EXPECT_NE(w.WheelMesh, nullptr);
        EXPECT_EQ(w.WheelMesh->SubMeshCount(), 2u);
        EXPECT_NE(w.MaterialReplace1, nullptr);
        EXPECT_NE(w.MaterialReplace2, nullptr);
        if (i > 0) {
            EXPECT_TRUE(inRange(w.Price, 400, 900)) << i;
        }
    }
    ASSERT_EQ(car->spoilerCollection.size(), 3u);
    for (const SpoilerCollection& s : car->spoilerCollection) EXPECT_TRUE(inRange(s.Price, 500, 1200));
    ASSERT_EQ(car->engineCollection.size(), 3u);
    EXPECT_EQ(car->engineCollection[0].Price, 1500);
    EXPECT_EQ(car->engineCollection[1].Price, 3000);
    EXPECT_EQ(car->engineCollection[2].Price, 5000);
    ASSERT_EQ(car->suspensionCollection.size(), 1u);
    EXPECT_EQ(car->suspensionCollection[0].Price, 800);

    // The only solid collider is the body's; everything added for the garage is a look, and the
    // police zone is a trigger.
    int solid = 0;
    car->Owner()->VisitDepthFirst([&](engine::SceneObject& o) {
        for (auto* c : o.GetComponents<engine::Collider>()) solid += !c->isTrigger;
    });
    EXPECT_EQ(solid, 1);
    EXPECT_TRUE(car->PoliceCollider->GetComponent<engine::Collider>()->isTrigger);
}
INSTANTIATE_TEST_SUITE_P(Cars, CarContent, ::testing::Range(1, 9),
                         [](const auto& info) { return "Golf" + std::to_string(info.param); });

// In the police role every car wears a real livery of its own: paint of its own, panels in a
// second tone over it, coloured markings, and a light bar with red and blue lenses.
TEST_P(CarContent, WearsAPoliceLiveryOfItsOwnAsAPoliceCar) {
    const auto luminance = [](const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const auto saturation = [](const Color& c) {
        const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
        return high > 0 ? (high - low) / high : 0.0f;
    };
    prefs().SetInt("PlayAsCop", 1);
    InScene("Menu");
    CarCustomization* car = Dressed(GetParam());
    ASSERT_NE(car, nullptr);
    const Color paint = Body(*car)->color();
    EXPECT_EQ(paint, car->PoliceBodyColor);
    EXPECT_NE(paint, Color::Black()) << "never plain black";

    ASSERT_TRUE(car->PoliceLivery);
    EXPECT_TRUE(car->PoliceLivery->activeInHierarchy());
    auto* livery = car->PoliceLivery->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(livery, nullptr);
    EXPECT_EQ(livery->GetMesh()->SubMeshCount(), livery->materials.size());
    bool secondTone = false, marking = false;
    for (const auto& material : livery->materials) {
        secondTone |= std::abs(luminance(material->color()) - luminance(paint)) > 0.5f;
        marking |= saturation(material->color()) > 0.6f;
    }
    EXPECT_TRUE(secondTone) << "panels in a tone far from the paint";
    EXPECT_TRUE(marking) << "coloured markings";
    // The livery lies on the body, under the sticker spots on the doors.
    EXPECT_GT(livery->GetMesh()->Bounds().max.x, car->Stickers[1]->LocalPosition().x - 0.02f);
    EXPECT_LT(livery->GetMesh()->Bounds().max.x, car->Stickers[1]->LocalPosition().x);

    ASSERT_TRUE(car->PoliceSiren->activeInHierarchy());
    for (const char* lens : {"LensRed", "LensBlue"}) {
        engine::SceneObject* o = car->PoliceSiren->FindChild(lens);
        ASSERT_NE(o, nullptr) << lens;
        EXPECT_TRUE(o->activeInHierarchy()) << lens << " shows while the lights are off";
    }

    // Racer: none of it.
    prefs().SetInt("PlayAsCop", 0);
    car->RefreshCar();
    EXPECT_FALSE(car->PoliceLivery->activeInHierarchy());
    EXPECT_EQ(Body(*car)->color(), car->OrigCarBodyColor);
}

TEST_F(CarWorld, TheOffRoadCarStandsHigherOnBiggerWheels) {
    CarCustomization* road = Spawn(2);
    CarCustomization* offRoad = Spawn(8);
    auto lowest = [](CarCustomization* car) { return car->CarBodyColor->GetComponent<engine::MeshRenderer>()->GetMesh()->Bounds().min.y; };
    EXPECT_GT(lowest(offRoad), lowest(road) + 0.3f);
    EXPECT_GT(offRoad->wheelsCollection[0].WheelMesh->Bounds().Size().y,
              road->wheelsCollection[0].WheelMesh->Bounds().Size().y * 1.3f);
}

} // namespace
