// The player car's hub: extra gravity as a force every step, the single-play and online set-up,
// and the police officer taking over as the car's walking avatar.
#include "driving/CarGravity.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextMesh.h"
#include "map/RoutePlayerMarker.h"
#include "platform/net/MotionSmoother.h"
#include "platform/net/NetworkView.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "tests/driving/DrivingTestKit.h"

namespace {

using engine::SceneObject;

// Stands in for the avatar package's camera, under its type name, in a build that has none yet:
// it follows the character SetCharacter names. A build with the real one tests that instead.
class StandInAvatarCamera : public engine::Behaviour {
public:
    engine::Ref<SceneObject> character;
    void SetCharacter(SceneObject* followed) { character = followed; }
};
void EnsureAvatarCameraType() {
    if (engine::TypeRegistry::Get().Find("AvatarCamera")) return;
    static const engine::TypeRegistration<StandInAvatarCamera> registration(
        "AvatarCamera", [](engine::TypeBuilder<StandInAvatarCamera>& t) {
            FIELD(character);
            METHOD(SetCharacter);
        });
}

class CarHub : public DrivingWorld {
protected:
    // A car with its avatar objects, name tags hidden, as a car's scene data has them.
    CarGravity* HubOn(SceneObject* car) {
        auto* hub = car->AddComponent<CarGravity>();
        auto part = [&](const char* name, bool active = true) {
            SceneObject* o = world.CreateObject(name, car);
            o->SetActive(active);
            return o;
        };
        hub->PlayerName = part("PlayerName", false);
        hub->PlayerName->AddComponent<engine::TextMesh>();
        hub->AvatarPlayerName = part("AvatarPlayerName", false);
        hub->AvatarPlayerName->AddComponent<engine::TextMesh>();
        hub->AvatarToHide = part("Driver");
        hub->AvatarSpawnLocation = part("AvatarSpawnLocation");
        hub->AdventureAvatarToHide = world.CreateObject("Walker", hub->AvatarSpawnLocation.Get());
        hub->AdventureAvatarCamera = world.CreateObject("AvatarCameraRig", hub->AvatarSpawnLocation.Get());
        hub->PoliceMan = part("PoliceMan", false);
        EnsureAvatarCameraType();
        hub->AdventureAvatarCamera->AttachComponent(engine::TypeRegistry::Get().Find("AvatarCamera")->create());
        return hub;
    }
    // The object the avatar camera follows, read through its reflected field.
    static std::string Followed(const CarGravity& hub) {
        engine::Component* camera = hub.AdventureAvatarCamera->GetComponentByTypeName("AvatarCamera");
        const engine::FieldInfo* field = engine::TypeRegistry::Get().FindField(*camera->Type(), "character");
        const engine::Json ref = field->write(*camera);
        return ref.is_object() ? ref["ref"].get<std::string>() : "";
    }
    static std::string Tag(const engine::Ref<SceneObject>& tag) {
        return tag->activeSelf() ? tag->GetComponent<engine::TextMesh>()->text : "(hidden)";
    }
};

// The extra force is the car's weight times the share, added as a force: with the body's own
// gravity off, each step changes its speed by g × share × step, whatever the mass.
TEST_F(CarHub, ExtraGravityIsAContinuousForceOfTheCarsWeight) {
    {
        // Held up (gravity off for the moment), the car is not pressed down either.
        SceneObject* held = world.CreateObject("Held");
        auto* body = held->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        held->AddComponent<CarGravity>();
        for (int step = 0; step < 5; ++step) world.RunFrame(0.02f);
        EXPECT_EQ(body->Velocity().y, 0);
        world.Destroy(held);
        world.RunFrame(0);
    }
    struct Case {
        int gameplayType;
        float share;
    };
    for (const Case c : {Case{0, 0.87f}, Case{1, 1.0f}, Case{2, 1.0f}}) {
        prefs().SetInt("GameplayType", c.gameplayType);
        SceneObject* car = world.CreateObject("Car");
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->mass = 1200;
        car->AddComponent<CarGravity>();
        for (int step = 0; step < 5; ++step) world.RunFrame(0.02f);
        // The world's gravity, and the share of the weight pressed on again.
        EXPECT_NEAR(body->Velocity().y, -9.81f * (1 + c.share) * 0.02f * 5, 1e-3f) << "GameplayType " << c.gameplayType;
        world.Destroy(car);
        world.RunFrame(0);
    }
}

TEST_F(CarHub, SinglePlayTurnsTheNetworkOffAndMarksTheCarAsThePlayer) {
    for (int playAsCop : {0, 1}) {
        prefs().SetInt("isMultiplayer", 0);
        prefs().SetInt("PlayAsCop", playAsCop);
        SceneObject* car = PlayerCar();
        CarGravity* hub = HubOn(car);
        SceneObject* walker = hub->AdventureAvatarToHide.Get();
        Frame();
        EXPECT_FALSE(car->GetComponent<platform::NetworkCarSync>()->enabled());
        EXPECT_FALSE(car->GetComponent<platform::net::MotionSmoother>()->enabled());
        EXPECT_EQ(RoutePlayerMarker::FindPlayer(), car);
        EXPECT_EQ(Tag(hub->PlayerName), "(hidden)");
        SceneObject* expected = playAsCop ? hub->PoliceMan.Get() : walker;
        EXPECT_EQ(hub->AdventureAvatarToHide.Get(), expected) << "PlayAsCop " << playAsCop;
        EXPECT_EQ(Followed(*hub), playAsCop ? hub->PoliceMan->Path() : "") << "PlayAsCop " << playAsCop;
        world.Destroy(car);
        Frame();
    }
}

// Online the car stays as the network made it; a view no room gave to a player has no owner,
// so the tags stay hidden. (A room's owner is named in CarGravityOnlineTest.)
TEST_F(CarHub, OnlineACarWithoutAnOwnerKeepsItsTagsHiddenAndItsNetworkOn) {
    prefs().SetInt("isMultiplayer", 1);
    prefs().SetInt("PlayAsCop", 1);
    SceneObject* car = PlayerCar();
    car->AddComponent<platform::net::NetworkView>();
    CarGravity* hub = HubOn(car);
    SceneObject* walker = hub->AdventureAvatarToHide.Get();
    Frame();
    EXPECT_EQ(Tag(hub->PlayerName), "(hidden)");
    EXPECT_EQ(Tag(hub->AvatarPlayerName), "(hidden)");
    EXPECT_TRUE(car->GetComponent<platform::NetworkCarSync>()->enabled());
    EXPECT_TRUE(car->GetComponent<platform::net::MotionSmoother>()->enabled());
    EXPECT_EQ(car->GetComponent<RoutePlayerMarker>(), nullptr);
    EXPECT_EQ(hub->AdventureAvatarToHide.Get(), walker) << "online the police player walks as the default avatar";
}

TEST_F(CarHub, SelectVehicleMakesItTheCarThePlayerDrives) {
    SceneObject* other = PlayerCar(2);
    SceneObject* car = world.Resources().Instantiate("Golf-1");
    CarGravity* hub = HubOn(car);
    Frame();
    engine::TypeRegistry::Get().Invoke(*hub, "SelectVehicle");
    auto* controller = car->GetComponent<platform::VehicleController>();
    EXPECT_EQ(manager->activePlayerVehicle.Get(), controller);
    EXPECT_NE(manager->activePlayerVehicle.Get(), other->GetComponent<platform::VehicleController>());
    EXPECT_TRUE(controller->canControl);
    RunFor(1);
    EXPECT_TRUE(controller->engineRunning);
}

} // namespace
