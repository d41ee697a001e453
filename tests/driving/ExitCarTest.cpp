// Out of the car and back in through the HUD's exit button: the seated driver, the walking
// avatar and its camera, the driving camera and the controls swap; entering brings back the
// driving controls of the stored scheme. The door's volume shows the button only for this
// device's avatar at this device's car.
#include <string>

#include "driving/AvatarSpawnLocation.h"
#include "driving/CarGravity.h"
#include "driving/ExitCarBtn.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "platform/net/NetworkView.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/VehicleCamera.h"
#include "tests/driving/DrivingTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Moves the player between car and street by calling the exit button and the door's zone handlers
// directly, then reads the result from the objects they switch. The button, the car's CarGravity,
// the HUD and the vehicle manager share that state: who is visible, which camera runs and which
// control scheme is set. The set-up wires all of them before its single frame and leaves the
// avatar inside the car, so a test that needs it on foot has to exit first.
class ExitCar : public DrivingWorld {
protected:
    void SetUp() override {
        DrivingWorld::SetUp();
        // In single play the hub turns the car's network sync off in its first frame; the door
        // test has to enable it again for its online half.
        prefs().SetInt("isMultiplayer", 0);
        car = PlayerCar();
        // The car's own avatar hub, wired here to objects the test can watch.
        role = car->GetComponent<CarGravity>();
        ASSERT_NE(role, nullptr);
        spawn = world.CreateObject("AvatarSpawnLocation", car);
        spawn->SetLocalPosition({-1.6f, 0, 0.3f});
        door = spawn->AddComponent<AvatarSpawnLocation>();
        door->activeCarObject = car;
        role->AvatarSpawnLocation = spawn;
        role->AvatarToHide = world.CreateObject("SeatedDriver", car);
        role->AdventureAvatarToHide = Hidden("Avatar", spawn);
        role->AdventureAvatarCamera = Hidden("AvatarCamera", spawn);

        SceneObject* cameraObject = world.CreateObject("VehicleCamera");
        manager->activePlayerCamera = cameraObject->AddComponent<platform::VehicleCamera>();
        SceneObject* hudObject = world.CreateObject("MobileHud");
        hud = hudObject->AddComponent<platform::MobileHud>();
        // Controls() hands out pointers to the HUD's own fields, so this assignment fills the HUD
        // itself and not a copy.
        for (auto [field, name] : Controls()) *field = world.CreateObject(name, hudObject);
        for (auto* onFoot : OnFoot()) *onFoot = Hidden("OnFoot", hudObject);
        button = world.CreateObject("ExitCarBtn")->AddComponent<ExitCarBtn>();
        Frame();
    }
    SceneObject* Hidden(const std::string& name, SceneObject* parent) {
        SceneObject* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }
    // The order here fixes what each digit of ShownControls() means. Moving or adding an entry
    // changes every expected string in the scheme table.
    std::vector<std::pair<engine::Ref<SceneObject>*, const char*>> Controls() {
        return {{&hud->gasButton, "gas"},           {&hud->gradualGasButton, "gradual gas"},
                {&hud->brakeButton, "brake"},       {&hud->leftButton, "left"},
                {&hud->rightButton, "right"},       {&hud->steeringWheel, "steering wheel"},
                {&hud->handbrakeButton, "handbrake"}, {&hud->NOSButton, "NOS"},
                {&hud->NOSButtonSteeringWheel, "NOS (steering wheel)"}};
    }
    std::vector<engine::Ref<SceneObject>*> OnFoot() {
        return {&hud->AvatarJoystick, &hud->AvatarJump, &hud->AvatarVirtualControl, &hud->AvatarTouchPad};
    }
    // The driving controls shown, in the order of Controls(), as "1" and "0".
    std::string ShownControls() {
        // Builds one digit per entry: "101000000" means that gas and brake show and the other
        // seven are hidden.
        std::string shown;
        for (auto [field, name] : Controls()) shown += (*field)->activeSelf() ? '1' : '0';
        return shown;
    }
    // The avatar's body collider, two levels under `holder`.
    engine::Collider& AvatarBody(SceneObject* holder) {
        // The tag sits on the lowest object while the holder is its grandparent, so whatever tells
        // whose avatar this is has to be found further up than the collider's own object.
        SceneObject* middle = world.CreateObject("Avatar", holder);
        SceneObject* body = world.CreateObject("Body", middle);
        body->SetTag("PlayerCollider");
        return *body->AddComponent<engine::BoxCollider>();
    }

    SceneObject *car = nullptr, *spawn = nullptr;
    CarGravity* role = nullptr;
    AvatarSpawnLocation* door = nullptr;
    platform::MobileHud* hud = nullptr;
    ExitCarBtn* button = nullptr;
};

TEST_F(ExitCar, LeavingLetsTheAvatarOutAtTheDoorAndEnteringParksItAgain) {
    car->SetWorldPosition({40, 0, -12}); // the parked avatar moved with the car
    // Read after the car has moved and before the toggle, so it is the door's present place. This
    // local position hides the fixture's member of the same name.
    const Vec3 door = spawn->WorldPosition();
    button->ToggleExitCar();
    SceneObject* avatar = role->AdventureAvatarToHide.Get();
    EXPECT_FALSE(button->AvatarInsideCar);
    EXPECT_FALSE(role->PlayerInCar);
    EXPECT_FALSE(role->AvatarToHide->activeSelf()) << "the seated driver stays in the car";
    EXPECT_TRUE(avatar->activeSelf());
    EXPECT_TRUE(role->AdventureAvatarCamera->activeSelf());
    // Without a parent the avatar no longer moves along with the car.
    EXPECT_EQ(avatar->Parent(), nullptr);
    EXPECT_LT((avatar->WorldPosition() - door).Length(), 1e-3f);
    EXPECT_FALSE(manager->activePlayerCamera->Owner()->activeSelf());
    EXPECT_EQ(ShownControls(), "000000000");
    for (auto* onFoot : OnFoot()) EXPECT_TRUE((*onFoot)->activeSelf());
    // Leaving sets the joystick scheme, the one that shows no driving controls when entering.
    EXPECT_EQ(manager->mobileController, platform::ControlScheme::Joystick);

    // A place away from the door and a turn of 70 degrees let the checks below tell a kept
    // position from a reset one, and a cleared rotation from an untouched one.
    avatar->SetWorldPosition({45, 0, -3});
    avatar->SetWorldRotation(engine::Quat::Euler(0, 70, 0));
    button->ToggleExitCar();
    EXPECT_TRUE(button->AvatarInsideCar);
    EXPECT_TRUE(role->PlayerInCar);
    EXPECT_TRUE(role->AvatarToHide->activeSelf());
    EXPECT_FALSE(avatar->activeSelf());
    EXPECT_FALSE(role->AdventureAvatarCamera->activeSelf());
    EXPECT_EQ(avatar->Parent(), spawn);
    EXPECT_LT((avatar->WorldPosition() - Vec3{45, 0, -3}).Length(), 1e-3f) << "entering keeps where it stood";
    EXPECT_EQ(avatar->LocalRotation(), engine::Quat::Identity());
    EXPECT_TRUE(manager->activePlayerCamera->Owner()->activeSelf());
    for (auto* onFoot : OnFoot()) EXPECT_FALSE((*onFoot)->activeSelf());
}

// Each stored scheme against the driving controls an entry brings back: gas, gradual gas,
// brake, left, right, steering wheel, handbrake, NOS, NOS of the steering wheel.
TEST_F(ExitCar, EnteringBringsBackTheControlsOfTheStoredScheme) {
    // In the first row, "101110110" shows gas, brake, left, right, handbrake and NOS, while
    // gradual gas, the steering wheel and its NOS stay hidden. The last row stores 7, a value with
    // no scheme of its own, which must end up like 0.
    const struct {
        int kontrol;
        platform::ControlScheme scheme;
        const char* shown;
    } cases[] = {{1, platform::ControlScheme::TouchScreen, "101110110"},
                 {2, platform::ControlScheme::SteeringWheel, "101001101"},
                 {3, platform::ControlScheme::Gyro, "101000000"},
                 {0, platform::ControlScheme::Joystick, "000000000"},
                 {7, platform::ControlScheme::Joystick, "000000000"}};
    for (const auto& c : cases) {
        prefs().SetInt("kontrol", c.kontrol);
        // Leaving hides all nine controls and sets the joystick scheme, so nothing shown for the
        // previous row can make the next one pass.
        button->ExitAvatarFromCar();
        button->EnterAvatarInCar();
        EXPECT_EQ(manager->mobileController, c.scheme) << "kontrol " << c.kontrol;
        EXPECT_EQ(ShownControls(), c.shown) << "kontrol " << c.kontrol;
    }
}

TEST_F(ExitCar, CheckIfOutsideAndEnterOnlyEverEnters) {
    // Called first with the avatar already inside, where a toggle would let it out, and then again
    // from outside, where it must enter.
    button->CheckIfOutsideAndEnter();
    EXPECT_TRUE(button->AvatarInsideCar);
    EXPECT_TRUE(role->AvatarToHide->activeSelf());
    button->ExitAvatarFromCar();
    button->CheckIfOutsideAndEnter();
    EXPECT_TRUE(button->AvatarInsideCar);
    EXPECT_FALSE(role->AdventureAvatarToHide->activeSelf());
}

TEST_F(ExitCar, OnFootTheKeysWalkAndLeaveTheCarAlone) {
    prefs().SetInt("kontrol", 1);
    // The key goes down once and is not released in this test, so the throttle dropping to zero
    // and coming back is due to leaving and entering, not to the key.
    world.input().QueueKey("up", true);
    Frame();
    EXPECT_GT(platform::DriverInput::Instance().Current().throttle, 0);
    button->ExitAvatarFromCar();
    Frame();
    EXPECT_EQ(platform::DriverInput::Instance().Current().throttle, 0);
    button->EnterAvatarInCar();
    Frame();
    EXPECT_GT(platform::DriverInput::Instance().Current().throttle, 0) << "back in, the held key drives again";
}

TEST_F(ExitCar, ASecondButtonInTheSceneGoes) {
    // Held through a Ref because the object is destroyed during the frame: the Ref then tests
    // false, where a raw pointer would dangle.
    engine::Ref<SceneObject> second = world.CreateObject("ExitCarBtn2");
    second->AddComponent<ExitCarBtn>();
    Frame();
    EXPECT_EQ(ExitCarBtn::instance, button);
    EXPECT_FALSE(second) << "the second button is still there";
}

TEST_F(ExitCar, TheDoorShowsTheButtonToThisDevicesAvatarOnly) {
    SceneObject* buttonObject = button->Owner();
    // Offline: the avatar walking up brings the button, walking away on foot takes it.
    button->ExitAvatarFromCar();
    // Hidden by hand, so that the button being visible after the zone call proves the handler
    // brought it up.
    buttonObject->SetActive(false);
    engine::Collider& mine = AvatarBody(world.CreateObject("OnFoot"));
    door->OnZoneEnter(mine);
    EXPECT_TRUE(buttonObject->activeSelf());
    door->OnZoneExit(mine);
    EXPECT_FALSE(buttonObject->activeSelf());
    // Anything but the avatar's body leaves it alone.
    engine::Collider& wheel = *world.CreateObject("Wheel")->AddComponent<engine::BoxCollider>();
    // This collider lacks the PlayerCollider tag that AvatarBody() sets.
    door->OnZoneEnter(wheel);
    EXPECT_FALSE(buttonObject->activeSelf());

    // Online, my car: another player's avatar (its identity not mine) brings nothing.
    auto* sync = car->GetComponent<platform::NetworkCarSync>();
    ASSERT_NE(sync, nullptr);
    // With the sync on and isMine set, the car counts as this player's own, which leaves the
    // avatar's identity to decide the next two calls.
    sync->SetEnabled(true);
    sync->isMine = true;
    SceneObject* otherCar = world.CreateObject("OtherCar");
    // The view sits on the holder, two levels above the body collider. The avatar made earlier has
    // no view above it and still counts as this device's own.
    otherCar->AddComponent<platform::net::NetworkView>();
    engine::Collider& theirs = AvatarBody(otherCar);
    door->OnZoneEnter(theirs);
    EXPECT_FALSE(buttonObject->activeSelf());
    door->OnZoneEnter(mine);
    EXPECT_TRUE(buttonObject->activeSelf()) << "my own avatar on foot";

    // Walking off while driving keeps the button.
    button->EnterAvatarInCar();
    // The same call hid the button while the avatar was on foot; now that it is inside, the button
    // has to stay as the way out.
    door->OnZoneExit(mine);
    EXPECT_TRUE(buttonObject->activeSelf());
}

} // namespace
