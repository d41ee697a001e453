#pragma once
// A garage built in the test: one customizable car with a small catalogue of every kind (its
// entries cost 100, nothing and 300 coins), the customization menu with its not-enough-coins
// panel, and shop entries with their labels and marks. Objects are made inactive so their
// fields can be wired the way scene data would before their hooks run.
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"
#include "garage/CarCustomization.h"
#include "garage/CarCustomizationMenu.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/GameWorld.h"

class GarageWorld : public GameWorld {
public:
    static constexpr int kCarId = 2;
    static constexpr int kPrices[3] = {100, 0, 300};
    static constexpr float kBuiltFrontM = 0.15f, kBuiltRearM = 0.2f; // suspension travel

    struct TestCar {
        engine::SceneObject* root = nullptr;
        CarCustomization* look = nullptr;
        platform::VehicleController* controller = nullptr;
        std::vector<engine::SceneObject*> rims;                  // the wheels' children "wheel"
        std::vector<engine::SceneObject*> stickers, spoilers;
    };

    // A shop entry's parts.
    struct Marks {
        engine::Text* label = nullptr;
        engine::SceneObject* priceObj = nullptr;
        engine::SceneObject* coin = nullptr;
        engine::SceneObject* selected = nullptr;
        engine::SceneObject* upgraded = nullptr;
        engine::Image* picture = nullptr;
    };

    static engine::Material* FirstMaterial(engine::SceneObject* o) {
        return o->GetComponent<engine::MeshRenderer>()->GetMaterial(0);
    }

protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::SceneObject* menuObject = Object("CustomizationMenu");
        menu = menuObject->AddComponent<CarCustomizationMenu>();
        popup = world.CreateObject("NotEnoughCoins", menuObject);
        popup->SetActive(false);
        menu->NotEnoughCoinsPopup = popup;
        menuObject->SetActive(true);
        car = MakeCar(kCarId);
        Frames(); // the car's first frame dresses it from the store
        logFrom = engine::Log::NextSequence();
    }

    engine::SceneObject* Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    static engine::MaterialRef Paint(const engine::Color& c) { return std::make_shared<engine::Material>(c); }
    static engine::ImageRef Picture() { return std::make_shared<engine::Image2D>(2, 2); }

    engine::SceneObject* Part(const std::string& name, engine::SceneObject* parent, const engine::Color& c) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        o->AddComponent<engine::MeshRenderer>()->materials = {Paint(c), Paint(c)};
        return o;
    }

    TestCar MakeCar(int carId) {
        TestCar made;
        made.root = Object("Car");
        made.controller = made.root->AddComponent<platform::VehicleController>();
        made.look = made.root->AddComponent<CarCustomization>();
        CarCustomization& look = *made.look;
        look.CarId = carId;
        look.CarBodyColor = Part("Body", made.root, {0.2f, 0.3f, 0.8f, 1});
        look.CarWindowsColor = Part("Windows", made.root, {0.1f, 0.1f, 0.1f, 0.6f});
        const char* wheelNames[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        std::vector<platform::WheelCollider*> colliders;
        for (const char* name : wheelNames) {
            engine::SceneObject* wheel = world.CreateObject(name, made.root);
            colliders.push_back(wheel->AddComponent<platform::WheelCollider>());
            made.rims.push_back(Part("wheel", wheel, {0.5f, 0.5f, 0.5f, 1}));
            look.Wheels.emplace_back(wheel);
        }
        // Built with more travel at the back than at the front, both inside the panel's range.
        for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->suspensionDistance = i < 2 ? kBuiltFrontM : kBuiltRearM;
        made.controller->FrontLeftWheelCollider = colliders[0];
        made.controller->FrontRightWheelCollider = colliders[1];
        made.controller->RearLeftWheelCollider = colliders[2];
        made.controller->RearRightWheelCollider = colliders[3];
        for (int i = 0; i < 2; ++i) {
            made.stickers.push_back(Part("Sticker" + std::to_string(i), made.root, engine::Color::White()));
            look.Stickers.emplace_back(made.stickers.back());
        }
        for (int i = 0; i < 3; ++i) {
            made.spoilers.push_back(world.CreateObject("Spoiler" + std::to_string(i), made.root));
            look.Spoilers.emplace_back(made.spoilers.back());
        }
        for (int price : kPrices) {
            look.printsCollection.push_back({Picture(), Picture(), price});
            look.stickersCollection.push_back({Picture(), Picture(), price});
            look.wheelsCollection.push_back({std::make_shared<engine::Mesh>(), Paint(engine::Color::White()),
                                             Paint(engine::Color::Black()), Picture(), price});
            look.spoilerCollection.push_back({price, Picture(), Picture()});
        }
        look.engineCollection = {{Picture(), Picture(), 100}, {Picture(), Picture(), 200}, {Picture(), Picture(), 400}};
        look.suspensionCollection = {{120}};
        made.root->SetActive(true);
        return made;
    }

    // An inactive entry object with a price label under the price object, a coin icon, the
    // "in use" and "upgraded" marks and a picture; the caller adds the item and activates it.
    engine::SceneObject* EntryObject(const std::string& name, Marks& marks) {
        engine::SceneObject* o = Object(name);
        marks.priceObj = world.CreateObject("Price", o);
        marks.label = marks.priceObj->AddComponent<engine::Text>();
        marks.coin = world.CreateObject("Coin", o);
        marks.selected = world.CreateObject("Selected", o);
        marks.upgraded = world.CreateObject("Upgraded", o);
        marks.picture = world.CreateObject("Picture", o)->AddComponent<engine::Image>();
        return o;
    }

    static void ExpectInUse(const Marks& m, const std::string& what) {
        EXPECT_TRUE(m.selected->activeSelf()) << what;
        EXPECT_FALSE(m.priceObj->activeSelf()) << what;
        EXPECT_FALSE(m.coin->activeSelf()) << what;
    }
    static void ExpectOffered(const Marks& m, const std::string& label, const std::string& what) {
        EXPECT_EQ(m.label->text, label) << what;
        EXPECT_TRUE(m.priceObj->activeSelf()) << what;
        // The coin mark goes with a price, never with "USE".
        EXPECT_EQ(m.coin->activeSelf(), label != "USE") << what;
        EXPECT_FALSE(m.selected->activeSelf()) << what;
    }

    int Coins() { return prefs().GetInt("DahiliPara"); }
    void SetCoins(int coins) { prefs().SetInt("DahiliPara", coins); }
    bool Logged(const std::string& text) const { return engine::Log::ContainsSince(text, logFrom); }
    size_t CountLogged(const std::string& text) const {
        size_t n = 0;
        for (const auto& line : engine::Log::LinesSince(logFrom)) n += line.text.find(text) != std::string::npos;
        return n;
    }

    CarCustomizationMenu* menu = nullptr;
    engine::SceneObject* popup = nullptr;
    TestCar car;
    uint64_t logFrom = 0;
};
