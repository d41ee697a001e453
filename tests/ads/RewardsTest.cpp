/*
 * Checks the two rewards a watched video can bring: coins added to the player's wallet, and a
 * second chance in place of the end panel. Each fixture builds scene objects in the simulated
 * AdsWorld. The tests then call the component as a tap would, move time on with Frames or Seconds,
 * and end the ad through Screen(). What they read back is the balance, the panels' active flags
 * and the log. ReadyManager has to run before a video is asked for; the one test that needs no
 * video loaded leaves it out.
 */
#include "ads/ReklamRewardedVideo.h"
#include "ads/RewardedAds.h"
#include "career/EndLevelScript.h"
#include "core/PrefsKeys.h"
#include "core/Wallet.h"
#include "tests/ads/AdsTestKit.h"

namespace {

class VideoReward : public AdsWorld {
protected:
    ReklamRewardedVideo* Button() {
        return world.CreateObject("FreeCoins")->AddComponent<ReklamRewardedVideo>();
    }
    // Builds a new Wallet on the prefs at each call, so no balance remembered by the test's
    // earlier Wallet can hide a wrong one.
    int Coins() { return Wallet(prefs()).Balance(); }
};

// 200 coins for a video watched to its end, paid once: not on the press, not again on the
// close, not for a reward reported twice.
TEST_F(VideoReward, PaysOnceForAWatchedVideo) {
    AdsManager* m = ReadyManager();
    Wallet(prefs()).StartWith(1000);
    ReklamRewardedVideo* button = Button();
    // Holds on to this very ad for the second completion report below; by then the manager's
    // rewardedAd may already be another one.
    const auto ad = m->rewardedAd;
    button->OdulluReklamGoster();
    button->OdulluReklamGoster(); // a second tap while the video runs
    Frames(2);
    EXPECT_EQ(Coins(), 1000) << "nothing for the press";
    Seconds(1.1);
    // 1000 + 200 = 1200. The two taps share this one payment; a second would read 1400.
    EXPECT_EQ(Coins(), 1200);
    EXPECT_EQ(button->dahiliPara, 1200);
    EXPECT_TRUE(Logged("200 Jeton Video Reklamdan Kazanıldı"));
    // Reports completion again on the ad that has already paid, then closes it. The 0.3 seconds
    // give a late second payment time to show.
    ad->VideoCompleted();
    Screen()->Close();
    Seconds(0.3);
    EXPECT_EQ(Coins(), 1200) << "one ad, one reward";
}

// All three cases run on one button and one balance, so a coin paid late by one case still fails
// the checks of the next.
TEST_F(VideoReward, PaysNothingForASkippedFailedOrMissingVideo) {
    AdsManager* m = ReadyManager();
    Wallet(prefs()).StartWith(1000);
    ReklamRewardedVideo* button = Button();
    button->OdulluReklamGoster();
    Seconds(0.5);
    // Half a second is short of the video's end: the paying test above sees its coins only after
    // about 1.1 seconds.
    Screen()->Skip();
    Seconds(1.5);
    EXPECT_EQ(Coins(), 1000) << "skipped";
    // The next step depends on this: without a loaded video, the press would exercise the "no
    // video" case and not the failed show.
    EXPECT_NE(m->rewardedAd, nullptr) << "the next video is loaded";
    Settings().failShows = true;
    button->OdulluReklamGoster();
    Seconds(1.5);
    EXPECT_EQ(Coins(), 1000) << "failed to show";
    // Empties the manager's pointer, so the press finds nothing to show.
    m->rewardedAd.reset();
    button->OdulluReklamGoster();
    Seconds(1.5);
    EXPECT_EQ(Coins(), 1000) << "no video loaded";
    EXPECT_FALSE(Logged("200 Jeton"));
}

// The phone's back key on a video skips it, for nothing; on a promotion that may be closed, it
// closes it.
TEST_F(VideoReward, BackKeySkipsTheVideoAndClosesAClosablePromotion) {
    AdsManager* m = ReadyManager();
    Wallet(prefs()).StartWith(1000);
    Button()->OdulluReklamGoster();
    Seconds(0.5);
    world.input().QueueKey("ac back", true);
    // The press needs a frame of its own before the release is queued, so that the game sees the
    // key down.
    Frames();
    world.input().QueueKey("ac back", false);
    Seconds(1.5);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(Coins(), 1000);
    m->showInterstitial();
    Frames(2);
    world.input().QueueKey("escape", true);
    Frames();
    world.input().QueueKey("escape", false);
    Frames();
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_TRUE(Logged("Interstitial ad full screen content closed."));
}

// The continue offer: the offer panel first, every time; a watched ad puts the player back (a
// restart outside the mega-ramp career, the checkpoint in it), anything else the end panel.
class ContinueOffer : public AdsWorld {
protected:
    // Type 0 stands for the mega-ramp career in these tests and 1 for play outside it. The value
    // is stored before any component is added.
    void Build(int gameplayType) {
        prefs().SetInt(Keys::GameplayType, gameplayType);
        hud = world.CreateObject("HudCanvas");
        script = hud->AddComponent<EndLevelScript>();
        // The end panel and the counter are left active, so when either is later found inactive,
        // the offer must have switched it off.
        endLevel = world.CreateObject("EndLevel", hud);
        counter = world.CreateObject("Counter", hud);
        noInternet = world.CreateObject("NoInternet", hud);
        noInternet->SetActive(false);
        offerObject = world.CreateObject("Offer", hud);
        // Switched off before RewardedAds is added, so the component has its links set by the time
        // a test activates the offer.
        offerObject->SetActive(false);
        offer = offerObject->AddComponent<RewardedAds>();
        offer->els = script;
        offer->endLevel = endLevel;
        offer->counterAnimationPanel = counter;
        offer->noInternetPopup = noInternet;
        offer->HudCanvas = hud;
    }
    engine::SceneObject *hud = nullptr, *endLevel = nullptr, *counter = nullptr, *noInternet = nullptr,
                        *offerObject = nullptr;
    EndLevelScript* script = nullptr;
    RewardedAds* offer = nullptr;
};

TEST_F(ContinueOffer, WithoutAVideoReadyGoesStraightToTheEndPanel) {
    Build(1);
    offerObject->SetActive(true);
    // No frame runs between the activation and these checks: the choice of panel has to be made
    // during the activation itself.
    EXPECT_FALSE(counter->activeSelf());
    EXPECT_TRUE(endLevel->activeSelf());
}

TEST_F(ContinueOffer, ShowsTheOfferFirstOnEveryActivation) {
    ReadyManager();
    Build(1);
    for (int activation = 0; activation < 2; ++activation) {
        offerObject->SetActive(true);
        EXPECT_TRUE(counter->activeSelf()) << activation;
        EXPECT_FALSE(endLevel->activeSelf()) << activation;
        offer->ForceShowLose();
        EXPECT_TRUE(endLevel->activeSelf());
        // The flag outlives a round of the offer. Left false by the lose path, it would change
        // what the second activation shows first.
        EXPECT_TRUE(offer->showRewardedFirst);
        offerObject->SetActive(false);
    }
}

TEST_F(ContinueOffer, WatchedAdRestartsOutsideTheMegaRampCareer) {
    ReadyManager();
    Build(1);
    offerObject->SetActive(true);
    // Stops the clock first, so the 1.0 checked at the end shows that time runs again after the
    // ad.
    world.time().timeScale = 0;
    offer->StartContinue();
    Frames(2);
    EXPECT_FALSE(Logged("Loading GameScene")) << "nothing before the ad is watched";
    Seconds(1.1);
    Screen()->Close();
    Frames(2);
    EXPECT_TRUE(Logged("Loading GameScene through LoadScreen"));
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(ContinueOffer, WatchedAdInTheMegaRampCareerClosesTheOfferForTheCheckpoint) {
    ReadyManager();
    Build(0);
    offerObject->SetActive(true);
    offer->StartContinue();
    Seconds(1.2);
    Screen()->Close();
    Frames(2);
    EXPECT_FALSE(offerObject->activeSelf());
    EXPECT_FALSE(Logged("Loading GameScene"));
}

TEST_F(ContinueOffer, SkippedAdShowsTheEndPanelAndNoAdTheNoInternetPopup) {
    AdsManager* m = ReadyManager();
    Build(1);
    offerObject->SetActive(true);
    offer->StartContinue();
    Seconds(0.3);
    Screen()->Skip();
    Frames(2);
    EXPECT_TRUE(endLevel->activeSelf());
    EXPECT_FALSE(counter->activeSelf());
    // The offer object stays active under the end panel, which lets the same offer be asked again
    // below, this time with no video.
    EXPECT_TRUE(offerObject->activeSelf());
    EXPECT_FALSE(Logged("Loading GameScene"));
    m->rewardedAd.reset();
    offer->StartContinue();
    EXPECT_TRUE(noInternet->activeSelf());
}

} // namespace
