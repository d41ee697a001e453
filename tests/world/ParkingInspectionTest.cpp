// The parking inspection: the prompt beside a parked car, the verdict after two hundred
// frames, and the fines with the bonus of every sixth ticket.
#include "ads/AdsManager.h"
#include "core/Wallet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Slider.h"
#include "platform/net/NetworkView.h"
#include "platform/outline/OutlineHighlight.h"
#include "platform/vehicle/MobileHud.h"
#include "tests/ads/AdsTestKit.h"
#include "world/PoliceParkingDetector.h"
#include "world/PoliceParkingPopup.h"

namespace {

using engine::SceneObject;

// An inspection runs from a detector to the one popup shared by all cars: entering a car's zone
// shows the prompt and hands the car to the popup, opening the popup fills its bar up to the
// verdict, and letting go or issuing a fine marks the car as checked and closes the popup. The
// tests call the zone callbacks directly instead of moving bodies through physics, and read
// payments from the wallet kept in prefs.
class ParkingInspection : public AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        Wallet(prefs()).StartWith(500);
        SceneObject* hudObject = world.CreateObject("MobileHud");
        hud = hudObject->AddComponent<platform::MobileHud>();
        prompt = Hidden("CheckParkingPopup", hudObject);
        hud->CheckParkingPopup = prompt;
        SceneObject* popupObject = Hidden("PoliceParkingPopup", hudObject);
        hud->PoliceParkingPopup = popupObject;
        // The popup's object is already inactive when the component is added, so its fields can be
        // wired before a test opens it. The slider needs no hiding of its own, since it sits under
        // the popup.
        popup = popupObject->AddComponent<PoliceParkingPopup>();
        popup->sliderObj = world.CreateObject("Slider", popupObject)->AddComponent<engine::Slider>();
        popup->ParkedCorrectly = Hidden("ParkedCorrectly", popupObject);
        popup->ParkedInCorrectly = Hidden("ParkedInCorrectly", popupObject);
        // The two gifts and the mission notice are created outside the popup, so closing the popup
        // after a fine does not hide them with it.
        popup->GiftNormalFine = Hidden("GiftNormalFine");
        popup->GiftDoubleFine = Hidden("GiftDoubleFine");
        popup->PopupMissionCompleted = Hidden("PopupMissionCompleted");
        avatar = &Avatar("Player");
    }
    SceneObject* Hidden(const char* name, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }
    // An avatar's body two levels under its root, as in the cars.
    engine::Collider& Avatar(const char* root, bool anotherPlayers = false) {
        // The NetworkView goes on the root while the tag and collider sit on the lowest object, so
        // telling another player's avatar from one's own takes a look up the parents from the
        // collider.
        SceneObject* top = world.CreateObject(root);
        if (anotherPlayers) top->AddComponent<platform::net::NetworkView>();
        SceneObject* body = world.CreateObject("Avatar", world.CreateObject("AvatarSpawnLocation", top));
        body->SetTag("PlayerCollider");
        return *body->AddComponent<engine::BoxCollider>();
    }
    PoliceParkingDetector* ParkedCar(bool correctly) {
        SceneObject* car = world.CreateObject("ParkedCar");
        auto* outline = world.CreateObject("Body", car)->AddComponent<platform::OutlineHighlight>();
        // The outline starts disabled, so a later Showing can only come from the detector
        // switching it on.
        outline->SetEnabled(false);
        auto* detector = world.CreateObject("Detector", car)->AddComponent<PoliceParkingDetector>();
        detector->CarBody = outline->Owner();
        detector->isParkedCorrectly = correctly;
        return detector;
    }
    bool Outlined(PoliceParkingDetector* d) { return d->CarBody->GetComponent<platform::OutlineHighlight>()->Showing(); }
    // Walks up to the car and opens the inspection, as the prompt's button does.
    void Inspect(PoliceParkingDetector* d) {
        // Entering must come before opening: it gives the popup its Detector and
        // isParkedCorrectly, without which the inspection would run on the previous car or on
        // none.
        d->OnZoneEnter(*avatar);
        popup->Owner()->SetActive(true);
    }
    // A new Wallet is made over the same prefs for each reading, so it sees what the popup has
    // paid in the meantime.
    int Coins() { return Wallet(prefs()).Balance(); }

    platform::MobileHud* hud = nullptr;
    SceneObject* prompt = nullptr;
    PoliceParkingPopup* popup = nullptr;
    engine::Collider* avatar = nullptr;
};

TEST_F(ParkingInspection, ThePromptAndOutlineFollowThePlayersAvatarUntilTheCarIsInspected) {
    PoliceParkingDetector* car = ParkedCar(false);
    Frames();
    car->OnZoneEnter(*avatar);
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_TRUE(Outlined(car));
    // Detector holds the object that carries the detector component, neither the component nor the
    // car's root.
    EXPECT_EQ(popup->Detector.Get(), car->Owner());
    EXPECT_FALSE(popup->isParkedCorrectly);
    car->OnZoneExit(*avatar);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(Outlined(car));
    car->OnZoneEnter(*avatar);
    EXPECT_TRUE(prompt->activeSelf()) << "back again";
    // Leaving hides the prompt again, so the checks that follow start from a hidden one.
    car->OnZoneExit(*avatar);

    // Another player's avatar, or anything not an avatar, shows nothing here.
    car->OnZoneEnter(Avatar("OtherPlayer", true));
    EXPECT_FALSE(prompt->activeSelf());
    car->OnZoneEnter(*world.CreateObject("Ball")->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(prompt->activeSelf());

    // Let go without a fine: nothing paid, and the car is done with.
    Inspect(car);
    Frames();
    popup->NormalParkingCheck();
    EXPECT_EQ(Coins(), 500);
    EXPECT_TRUE(car->hasBeenChecked);
    EXPECT_FALSE(Outlined(car));
    EXPECT_FALSE(popup->Owner()->activeSelf());
    // Hidden by hand so that the last check depends only on whether this entry shows it again.
    prompt->SetActive(false);
    car->OnZoneEnter(*avatar);
    EXPECT_FALSE(prompt->activeSelf()) << "an inspected car is not offered again";
}

// 0.005 a frame fills the bar at the 201st frame, whatever the frames' length.
TEST_F(ParkingInspection, TheVerdictShowsAfterTwoHundredFramesAtAnyFrameRate) {
    PoliceParkingDetector* wrong = ParkedCar(false);
    PoliceParkingDetector* right = ParkedCar(true);
    // Two hundred frames last about 6.7 seconds at 30 a second but only 1.4 at 144, so a bar
    // filled by elapsed time would fail at least one of these rates.
    for (float frame : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        for (PoliceParkingDetector* car : {wrong, right}) {
            // The same two cars can be inspected in all three rounds because no round issues a
            // fine or lets the car go, so neither becomes checked.
            Inspect(car);
            for (int i = 0; i < 200; ++i) world.RunFrame(frame);
            EXPECT_LT(popup->sliderObj->value(), 1.0f);
            // From the second inspection on this also proves that the previous car's verdict panel
            // was cleared.
            EXPECT_FALSE(popup->ParkedCorrectly->activeSelf() || popup->ParkedInCorrectly->activeSelf());
            world.RunFrame(frame);
            EXPECT_EQ(popup->sliderObj->value(), 1.0f);
            EXPECT_TRUE(popup->sliderFull);
            EXPECT_EQ(popup->ParkedCorrectly->activeSelf(), car->isParkedCorrectly) << "frame " << frame;
            EXPECT_EQ(popup->ParkedInCorrectly->activeSelf(), !car->isParkedCorrectly) << "frame " << frame;
            // The next inspection starts from an empty bar.
            popup->Owner()->SetActive(false);
        }
    }
}

TEST_F(ParkingInspection, EverySixthTicketNormalOrDoublePaysTheMissionBonus) {
    Frames();
    int expected = 500;
    for (int ticket = 1; ticket <= 12; ++ticket) {
        const bool twice = ticket == 6 || ticket % 4 == 0; // the sixth is double, the twelfth normal
        // Even tickets go to correctly parked cars and odd ones to badly parked cars, yet the
        // expected sum ignores this: the fine pays the same either way.
        PoliceParkingDetector* car = ParkedCar(ticket % 2 == 0);
        Inspect(car);
        Frames();
        // The notice from ticket 6 would otherwise still be showing at ticket 7, where it is
        // expected to be off.
        popup->PopupMissionCompleted->SetActive(false);
        // Another payer between tickets: each fine adds to the balance of the moment.
        Wallet(prefs()).Earn(10, "test");
        expected += 10;
        if (twice) popup->IssueDoubleFine(); else popup->IssueNormalFine();
        // Tickets 4, 6, 8 and 12 are double here. Ticket 1 brings the balance to 500 + 10 + 200 =
        // 710; ticket 6 adds 10 + 400 + 2000 and brings it to 4160; after ticket 12 it is 7820.
        expected += (twice ? 400 : 200) + (ticket % 6 == 0 ? 2000 : 0);
        EXPECT_EQ(Coins(), expected) << "ticket " << ticket;
        EXPECT_EQ(popup->countTickets, ticket);
        EXPECT_EQ(popup->PopupMissionCompleted->activeSelf(), ticket % 6 == 0) << "ticket " << ticket;
        EXPECT_TRUE((twice ? popup->GiftDoubleFine : popup->GiftNormalFine)->activeSelf());
        EXPECT_TRUE(car->hasBeenChecked);
        EXPECT_FALSE(popup->Owner()->activeSelf());
    }
}

TEST_F(ParkingInspection, TheDoubleFineIsPaidByTheWatchedAdsRewardOnly) {
    PoliceParkingDetector* car = ParkedCar(false);
    Inspect(car);
    Frames();
    // Without a manager the press leaves both the balance and the open popup as they were, so the
    // same inspection can go on to the later attempts.
    popup->WatchAd();
    Seconds(1.5);
    EXPECT_EQ(Coins(), 500) << "no ad manager, no ad";
    EXPECT_TRUE(popup->Owner()->activeSelf());

    AdsManager* ads = ReadyManager();
    popup->WatchAd();
    Frames(2);
    EXPECT_EQ(Coins(), 500) << "nothing for the press";
    // Stops the test here if no ad screen came up, since Skip is called through this pointer.
    ASSERT_NE(Screen(), nullptr);
    Seconds(0.3);
    Screen()->Skip();
    Seconds(1.5);
    EXPECT_EQ(Coins(), 500) << "skipped";
    EXPECT_TRUE(popup->Owner()->activeSelf()) << "the inspection stays open";
    EXPECT_FALSE(car->hasBeenChecked);

    Seconds(0.5); // the next ad loads
    // The skipped ad is used up, so another must be loaded before the button is pressed again;
    // otherwise the missing payment would say nothing about the reward.
    ASSERT_TRUE(ads->rewardedInterstitialAd && ads->rewardedInterstitialAd->CanShowAd());
    popup->WatchAd();
    Seconds(1.5);
    // Watched to the end, the ad pays 400 on top of the untouched 500. The ticket count of 1 below
    // shows that the two earlier presses issued nothing.
    EXPECT_EQ(Coins(), 900);
    EXPECT_TRUE(popup->GiftDoubleFine->activeSelf());
    EXPECT_EQ(popup->countTickets, 1);
    EXPECT_TRUE(car->hasBeenChecked);
    EXPECT_FALSE(popup->Owner()->activeSelf());
}

} // namespace
