// Radar duty: the radar view in place of the driving, the speeders it measures, the fines.
#include "ads/AdsManager.h"
#include "ai/AiHealthManager.h"
#include "core/Wallet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "platform/outline/OutlineHighlight.h"
#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/VehicleCamera.h"
#include "tests/ads/AdsTestKit.h"
#include "tests/driving/DrivingTestKit.h"
#include "world/MissionsData.h"
#include "world/RadarCollider.h"

namespace {

using engine::SceneObject;

// MissionsData with its radar set-up and panels; `world` is any headless world.
struct RadarSetUp {
    // The camera, trigger, message and overlay hang under the radar parent, while the panels and
    // the speed label are separate objects. All of these start hidden, but the parent is left on:
    // a test that finds it off after the first frame proves that MissionsData switched it off.
    explicit RadarSetUp(engine::World& world) {
        auto hidden = [&](const char* name, SceneObject* parent = nullptr) {
            SceneObject* o = world.CreateObject(name, parent);
            o->SetActive(false);
            return o;
        };
        parent = world.CreateObject("RadarParent");
        camera = hidden("RadarCamera", parent);
        trigger = hidden("RadarCollider", parent);
        radar = trigger->AddComponent<RadarCollider>();
        message = hidden("RadarMsg", parent);
        overlay = hidden("RadarOverlay", parent);
        popup = hidden("RadarQuickPopup");
        completed = hidden("RadarMissionCompleted");
        failed = hidden("RadarMissionFail");
        fine = hidden("GiftNormalFine");
        speed = hidden("RadarCurrentSpeed");
        speed->AddComponent<engine::Text>();
        // MissionsData joins the world only after every reference is set, so its first frame
        // already finds the whole radar set-up. The world then owns the object, and the data
        // pointer stays usable through that ownership.
        auto object = std::make_unique<SceneObject>("MissionsData");
        data = object->AddComponent<MissionsData>();
        data->RadarParent = parent;
        data->RadarCamera = camera;
        data->RadarCollider = trigger;
        data->RadarMsg = message;
        data->RadarOverlay = overlay;
        data->RadarQuickPopup = popup;
        data->RadarMissionCompleted = completed;
        data->RadarMissionFail = failed;
        data->GiftNormalFine = fine;
        data->RadarCurrentSpeed = speed;
        world.AddToWorld(std::move(object));
    }
    // None of these pointers has a default value; the constructor assigns each one. They own
    // nothing, so the struct must not be used after its world is gone.
    SceneObject *parent, *camera, *trigger, *message, *overlay, *popup, *completed, *failed, *fine, *speed;
    RadarCollider* radar;
    MissionsData* data;
};

// Puts a player's car, a follow camera, a HUD and the radar set-up into one driving world, so the
// tests can see the duty swap one view for the other.
class RadarDuty : public DrivingWorld {
protected:
    void SetUp() override {
        DrivingWorld::SetUp();
        // The coin checks below build on this 500: one fine of 200 makes 700.
        Wallet(prefs()).StartWith(500);
        PlayerCar();
        followCamera = world.CreateObject("VehicleCamera");
        manager->activePlayerCamera = followCamera->AddComponent<platform::VehicleCamera>();
        SceneObject* hudObject = world.CreateObject("MobileHud");
        hud = hudObject->AddComponent<platform::MobileHud>();
        // Each HUD field gets its own object, because the tests read the active flag of single
        // controls to see what the duty hides and shows again.
        for (auto* field : {&hud->gasButton, &hud->brakeButton, &hud->leftButton, &hud->rightButton,
                            &hud->handbrakeButton, &hud->NOSButton, &hud->KmhClock, &hud->ExitCarBtnObj,
                            &hud->MissionsBtnObj})
            *field = world.CreateObject("Control", hudObject);
        // The radar comes last, after the camera and HUD it has to switch, and the frame that
        // follows runs the start-up of everything together.
        radar = std::make_unique<RadarSetUp>(world);
        Frame();
    }
    int Coins() { return Wallet(prefs()).Balance(); }
    // True only when four radar parts are on and the follow camera is off. activeSelf reads an
    // object's own flag and not its parent's, so each part has to be checked separately.
    bool OnDuty() {
        return radar->parent->activeSelf() && radar->camera->activeSelf() && radar->trigger->activeSelf() &&
               radar->overlay->activeSelf() && !followCamera->activeSelf();
    }

    SceneObject* followCamera = nullptr;
    platform::MobileHud* hud = nullptr;
    std::unique_ptr<RadarSetUp> radar;
};

TEST_F(RadarDuty, TheDutyTakesTheRadarViewInPlaceOfTheDrivingAndGivesItBack) {
    EXPECT_FALSE(radar->parent->activeSelf()) << "off when the scene starts";
    radar->data->GoToSpeedCamera();
    EXPECT_TRUE(OnDuty());
    EXPECT_TRUE(radar->message->activeSelf());
    EXPECT_EQ(manager->mobileController, platform::ControlScheme::Joystick) << "the car left parked";
    for (SceneObject* control : {hud->gasButton.Get(), hud->brakeButton.Get(), hud->leftButton.Get(),
                                 hud->KmhClock.Get(), hud->ExitCarBtnObj.Get(), hud->MissionsBtnObj.Get()})
        EXPECT_FALSE(control->activeSelf()) << control->Name();
    // No car has been measured here, so the label is switched on by hand; otherwise the check that
    // leaving the duty hides it would pass without proving anything.
    radar->speed->SetActive(true);
    radar->data->ExitSpeedCameraWithFail();
    EXPECT_TRUE(radar->failed->activeSelf());
    EXPECT_FALSE(radar->parent->activeSelf());
    EXPECT_FALSE(radar->speed->activeSelf());
    EXPECT_TRUE(followCamera->activeSelf());
    EXPECT_TRUE(radar->message->activeSelf()) << "the duty's message is left as it is";
    for (SceneObject* control : {hud->KmhClock.Get(), hud->ExitCarBtnObj.Get(), hud->MissionsBtnObj.Get()})
        EXPECT_TRUE(control->activeSelf()) << control->Name();
}

TEST_F(RadarDuty, ASpeederAboveFiftyRaisesTheFinePopupAndTheLabelShowsWholeKmh) {
    SceneObject* thief = world.Resources().Instantiate("ThiefCar-1", {0, 0.4f, 30}, engine::Quat::Identity());
    SceneObject* bodyObject = thief->FindPath("Body/BodyCollider");
    engine::Collider& body = *bodyObject->GetComponent<engine::Collider>();
    auto* outline = bodyObject->GetComponent<platform::OutlineHighlight>();
    Frame();
    // The speed has to be set on the rigid body that AiHealthManager refers to, as this is the one
    // whose speed the radar's results follow in this test.
    auto* rigidbody = bodyObject->GetComponent<AiHealthManager>()->AiCarRigidBody->GetComponent<engine::Rigidbody>();
    // Velocity is in metres per second, so km/h is divided by 3.6: 63.9 km/h becomes 17.75 along
    // Z.
    auto drive = [&](double kmh) { rigidbody->SetVelocity({0, 0, float(kmh / 3.6)}); };
    radar->data->GoToSpeedCamera();

    // 49.9 stays just under the limit of 50, which separates the two effects of entering: the
    // outline appears for a slow car too, the popup does not.
    drive(49.9);
    radar->radar->OnZoneEnter(body);
    EXPECT_TRUE(outline->Showing()) << "every car on the radar is outlined";
    EXPECT_FALSE(radar->popup->activeSelf()) << "at the limit is no speeding";
    radar->radar->OnZoneExit(body);
    EXPECT_FALSE(outline->Showing());

    drive(63.9);
    radar->radar->OnZoneEnter(body);
    EXPECT_TRUE(radar->popup->activeSelf());
    EXPECT_TRUE(radar->speed->activeSelf());
    // The label is already visible after entering; its text is checked after a stay call, with
    // 63.9 cut to 63.
    radar->radar->OnZoneStay(body);
    EXPECT_EQ(radar->speed->GetComponent<engine::Text>()->text, "63 kmh");
    radar->radar->OnZoneExit(body);
    EXPECT_FALSE(radar->speed->activeSelf());
    EXPECT_FALSE(outline->Showing());
    EXPECT_TRUE(radar->popup->activeSelf()) << "the fine can still be given";

    // Only the computer-driven cars are measured.
    SceneObject* other = world.CreateObject("Lorry");
    other->SetTag("Trafik Arabalar");
    // The popup is still up from the speeder, so it is hidden first to show that the lorry does
    // not raise it again.
    radar->popup->SetActive(false);
    radar->radar->OnZoneEnter(*other->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(radar->popup->activeSelf());
}

TEST(RadarSpeedLabel, WholeKmhCutTowardZero) {
    // 119.999 gives 119 and not 120, which tells cutting from rounding, and 0.4 shows that a
    // crawling car reads 0.
    for (auto [kmh, label] : {std::pair{63.9, "63 kmh"}, {50.0, "50 kmh"}, {0.4, "0 kmh"}, {119.999, "119 kmh"}})
        EXPECT_EQ(RadarCollider::SpeedLabel(kmh), label);
}

// The balance runs 500, 700 after the first fine, 1700 after the other reward, 1900 after the
// second fine and 4100 after the third, which adds its own 200 and the 2000 bonus. The count runs
// 1, 2, then back to 0.
TEST_F(RadarDuty, EveryThirdFinePaysTheBonusAndEndsTheDutyWhicheverDutyTheFinesCameIn) {
    radar->data->GoToSpeedCamera();
    // No car passes the radar in this test, so the popup is raised by hand to check that giving a
    // fine closes it.
    radar->popup->SetActive(true);
    radar->data->IssueRadarNormalFine();
    EXPECT_EQ(Coins(), 700);
    EXPECT_TRUE(radar->fine->activeSelf());
    EXPECT_FALSE(radar->popup->activeSelf());
    EXPECT_TRUE(OnDuty()) << "one fine does not end the duty";
    // A reward of another kind in between: the fine adds to the balance it finds.
    Wallet(prefs()).Earn(1000, "test");
    radar->data->IssueRadarNormalFine();
    EXPECT_EQ(Coins(), 1900);
    EXPECT_EQ(radar->data->TotalRadarCatched, 2);
    EXPECT_FALSE(radar->completed->activeSelf());

    // Left and started again, the count goes on.
    radar->data->ExitSpeedCamera();
    radar->data->GoToSpeedCamera();
    // Raised again for the same reason: the third fine must close the popup as well as end the
    // duty.
    radar->popup->SetActive(true);
    radar->data->IssueRadarNormalFine();
    EXPECT_EQ(Coins(), 1900 + 200 + 2000);
    EXPECT_TRUE(radar->completed->activeSelf());
    EXPECT_EQ(radar->data->TotalRadarCatched, 0);
    EXPECT_FALSE(radar->popup->activeSelf());
    EXPECT_FALSE(radar->parent->activeSelf()) << "the third fine ends the duty";
    EXPECT_TRUE(followCamera->activeSelf());
    // The duty is over by now, yet the fine still counts: issuing one does not depend on the radar
    // view being on.
    radar->data->IssueRadarNormalFine();
    EXPECT_EQ(radar->data->TotalRadarCatched, 1) << "a new round of three";
}

// The third fine shows an interstitial when one is loaded; without one (or without the ad
// manager at all) the duty completes and pays just the same.
class RadarFineAds : public AdsWorld {
protected:
    int Coins() { return Wallet(prefs()).Balance(); }
    // Calls the fine directly, without starting a duty. Since the count returns to 0 after the
    // third, each call of this helper is one full round worth 3 x 200 + 2000 = 2600.
    void ThreeFines(MissionsData* data) {
        for (int i = 0; i < 3; ++i) data->IssueRadarNormalFine();
    }
};

TEST_F(RadarFineAds, TheThirdFineShowsTheInterstitialWhenItCan) {
    // The first round runs before any ad manager exists, so it covers the case where there is
    // nothing to ask for an ad.
    RadarSetUp radar(world);
    Wallet(prefs()).StartWith(0);
    ThreeFines(radar.data);
    EXPECT_EQ(Coins(), 2600) << "no ad manager";

    AdsManager* ads = ReadyManager();
    ThreeFines(radar.data);
    // The interstitial is looked for two frames after the round, not right after the call.
    Frames(2);
    EXPECT_NE(Screen(), nullptr) << "the interstitial is up";
    EXPECT_EQ(Coins(), 5200);
    EXPECT_FALSE(Logged("error adsmanager not loaded"));

    // The first interstitial is closed before the next round, so it is not left on screen while
    // the case without an ad runs.
    Screen()->Close();
    Frames(2);
    // Dropping the ad leaves a manager with nothing to show. The log line marks this case, and the
    // total still grows by 2600, from 5200 to 7800.
    ads->interstitialAd1.reset();
    ThreeFines(radar.data);
    EXPECT_TRUE(Logged("error adsmanager not loaded"));
    EXPECT_EQ(Coins(), 7800);
    EXPECT_TRUE(radar.completed->activeSelf());
}

} // namespace
