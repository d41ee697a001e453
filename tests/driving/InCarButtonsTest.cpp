// The in-car buttons beside the driving controls: the police siren, the horn alone and online,
// push-to-talk, and the objects that belong to single or to online play only.
#include "driving/HideObjOnMulti.h"
#include "driving/HideOnMulti.h"
#include "driving/PushToHornBtn.h"
#include "driving/PushToTalkBtnNew.h"
#include "driving/SirenBtn.h"
#include "engine/audio/AudioSource.h"
#include "garage/CarCustomization.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/PoliceSiren.h"
#include "tests/driving/DrivingTestKit.h"

namespace {

using engine::SceneObject;

class InCarButtons : public DrivingWorld {};

TEST_F(InCarButtons, TheSirenButtonIsThereForThePoliceAndSwitchesTheCarsSiren) {
    for (int playAsCop : {0, 1}) {
        prefs().SetInt("PlayAsCop", playAsCop);
        SceneObject* car = PlayerCar();
        SceneObject* button = world.CreateObject("SirenButton");
        auto* siren = button->AddComponent<SirenBtn>();
        Frame();
        EXPECT_EQ(button->activeSelf(), playAsCop == 1) << "PlayAsCop " << playAsCop;
        siren->ToggleSiren();
        EXPECT_EQ(siren->activeCarObject.Get(), car->GetComponent<platform::VehicleController>());
        SceneObject* lightBar = car->GetComponent<CarCustomization>()->PoliceSiren.Get();
        EXPECT_TRUE(lightBar->GetComponent<platform::PoliceSiren>()->sirenOn);
        world.Destroy(car);
        world.Destroy(button);
        Frame();
    }
}

// Two presses 0.4 s apart, looked at 0.8 s after the first: the horn clip lasts 0.72 s. Alone,
// the second press restarted it; online it was still sounding, so it played on and ended, and
// the first press's flag timer has already lowered the flag.
TEST_F(InCarButtons, TheHornRestartsAloneAndSignalsItsPeersOnline) {
    for (bool online : {false, true}) {
        prefs().SetInt("isMultiplayer", online ? 1 : 0);
        SceneObject* car = PlayerCar();
        auto* sync = car->GetComponent<platform::NetworkCarSync>();
        SceneObject* button = world.CreateObject("HornButton");
        auto* horn = button->AddComponent<PushToHornBtn>();
        Frame();
        sync->SetEnabled(online); // single play turns the car's sync off
        sync->isMine = true;
        auto* sound = car->FindChild("HornSound")->GetComponent<engine::AudioSource>();

        horn->HornOn();
        EXPECT_EQ(horn->hornCar.Get(), car);
        EXPECT_TRUE(sound->isPlaying());
        RunFor(0.4);
        EXPECT_EQ(sync->carHorn, online) << (online ? "online" : "alone");
        horn->HornOn();
        RunFor(0.4);
        EXPECT_EQ(sound->isPlaying(), !online) << (online ? "online" : "alone");
        EXPECT_FALSE(sync->carHorn) << "the first scheduled HornOff lowers the flag";
        world.Destroy(car);
        world.Destroy(button);
        Frame();
    }
}

TEST_F(InCarButtons, TheHornWaitsForACar) {
    manager->RegisterPlayerVehicle(nullptr);
    auto* horn = world.CreateObject("HornButton")->AddComponent<PushToHornBtn>();
    horn->HornOn();
    EXPECT_EQ(horn->hornCar.Get(), nullptr);
}

// HideObjOnMulti belongs to single play (hidden online); HideOnMulti and the push-to-talk
// button to online play (the one destroyed, the other hidden in single play).
TEST_F(InCarButtons, SinglePlayAndOnlineObjectsComeAndGo) {
    for (bool online : {false, true}) {
        prefs().SetInt("isMultiplayer", online ? 1 : 0);
        SceneObject* singleOnly = world.CreateObject("SinglePlayOnly");
        singleOnly->AddComponent<HideObjOnMulti>();
        engine::Ref<SceneObject> onlineOnly = world.CreateObject("OnlineOnly");
        onlineOnly->AddComponent<HideOnMulti>();
        SceneObject* talk = world.CreateObject("PushToTalk");
        talk->AddComponent<PushToTalkBtnNew>()->pushtotalkBtn = talk;
        Frame();
        const char* mode = online ? "online" : "single play";
        EXPECT_EQ(singleOnly->activeSelf(), !online) << mode;
        ASSERT_EQ(onlineOnly.Get() != nullptr, online) << mode;
        if (online) {
            EXPECT_TRUE(onlineOnly->activeSelf());
        }
        EXPECT_EQ(talk->activeSelf(), online) << mode;
        world.Destroy(singleOnly);
        world.Destroy(talk);
        if (onlineOnly) world.Destroy(onlineOnly.Get());
        Frame();
    }
}

} // namespace
