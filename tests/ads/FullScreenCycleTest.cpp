/*
 * Takes the four full-screen ad kinds through loading, showing, closing, failing and reloading.
 * The parameterised tests run the same steps for each row of kCases, reaching the manager's slot
 * for that kind through SlotOf and comparing its log with the row's texts. The plain tests cover
 * what the table does not: the order of the first loads, failed loads, the banner, the paused game
 * under an ad and the rule of a single manager. They depend on the fixture's timings, a 0.1 s load
 * and a 1 s video at 60 frames a second.
 */
#include <functional>

#include "engine/audio/AudioListener.h"
#include "platform/adsdk/FullScreenAd.h"
#include "tests/ads/AdsTestKit.h"

namespace {

using platform::ads::AdKind;

// One full-screen kind: how the game shows it and what the manager logs around it.
struct KindCase {
    const char* name;
    AdKind kind;
    std::function<void(AdsManager&)> show;
    std::vector<std::string> closedLines; // in order, from the player's close
    // The text before the network's own error; the test appends the code and message to it.
    std::string showFailedError;
    // Whether showing this kind sets ShowingInterstitial; the app-open ad leaves it false.
    bool marksShowing;
};

// Returns the manager's own slot by reference, so calling it again after a reload gives the new
// ad.
AdsManager::AdPtr& SlotOf(AdsManager& m, AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial: return m.interstitialAd1;
    case AdKind::Rewarded: return m.rewardedAd;
    case AdKind::RewardedInterstitial: return m.rewardedInterstitialAd;
    case AdKind::AppOpen: return m.appOpenAd;
    }
    return m.interstitialAd1;
}

class FullScreenCycle : public AdsWorld, public ::testing::WithParamInterface<KindCase> {};

// The closing lines differ in order and number: the interstitial and app-open kinds log the reload
// before the close, the rewarded interstitial after it, and the rewarded ad logs no loading line.
const KindCase kCases[] = {
    {"Interstitial", AdKind::Interstitial, [](AdsManager& m) { m.showInterstitial(); },
     {"Loading the interstitial ad.", "Interstitial ad full screen content closed."},
     "Interstitial ad failed to open full screen content with error : ", true},
    {"Rewarded", AdKind::Rewarded, [](AdsManager& m) { m.watchRewarded(); },
     {"Rewarded Ad full screen content closed."}, "Rewarded ad failed to open full screen content with error : ", true},
    {"RewardedInterstitial", AdKind::RewardedInterstitial, [](AdsManager& m) { m.ShowRewardedInterstitialAd(); },
     {"Rewarded interstitial ad full screen content closed.", "Loading the rewarded interstitial ad."},
     "Rewarded interstitial ad failed to open full screen content with error : ", true},
    {"AppOpen", AdKind::AppOpen, [](AdsManager& m) { m.ShowAppOpenAd(); },
     {"Loading the app open ad.", "App open ad full screen content closed."},
     "App open ad failed to open full screen content with error : ", false},
};

// Shown, closed by the player, and at once loading the next one of its kind.
TEST_P(FullScreenCycle, ShowsClosesAndReloads) {
    const KindCase& c = GetParam();
    AdsManager* m = ReadyManager();
    // A copy, so the first ad can still be compared with its successor once the slot has been
    // emptied.
    const auto shown = SlotOf(*m, c.kind);
    c.show(*m);
    // Checked before any frame runs: the flag must be set by the show call itself.
    EXPECT_EQ(m->ShowingInterstitial, c.marksShowing);
    Frames(2);
    ASSERT_NE(Screen(), nullptr) << "the ad's screen is up";
    EXPECT_FALSE(shown->CanShowAd()) << "an ad is shown once";
    if (c.kind == AdKind::Rewarded || c.kind == AdKind::RewardedInterstitial) Seconds(1.1); // the video runs out
    // Drops the lines about showing, so AdLines below holds just what the close causes.
    ForgetLog();
    Screen()->Close();
    Frames(2);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(AdLines(), c.closedLines);
    EXPECT_FALSE(m->ShowingInterstitial);
    // Two frames are about 0.03 s, well inside the 0.1 s latency, so the next ad is still on its
    // way.
    EXPECT_EQ(SlotOf(*m, c.kind), nullptr) << "the spent ad is gone while the next loads";
    Seconds(0.2);
    ASSERT_NE(SlotOf(*m, c.kind), nullptr);
    EXPECT_NE(SlotOf(*m, c.kind), shown);
    EXPECT_TRUE(SlotOf(*m, c.kind)->CanShowAd());
}

TEST_P(FullScreenCycle, FailureToShowIsLoggedAsAnErrorAndReloads) {
    const KindCase& c = GetParam();
    AdsManager* m = ReadyManager();
    // Set after ReadyManager, so the ad loads normally and it is the showing that fails.
    Settings().failShows = true;
    c.show(*m);
    Frames(2);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_TRUE(LoggedError(c.showFailedError + "Code 4: The ad could not be shown.")) << c.name;
    EXPECT_FALSE(m->ShowingInterstitial);
    Settings().failShows = false;
    Seconds(0.2);
    EXPECT_NE(SlotOf(*m, c.kind), nullptr) << "reloaded after the failure";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FullScreenCycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading: each kind's texts, in the order InitAds loads them, and the failure texts.
TEST_F(AdsWorld, InitialLoadsLogEachKindInOrder) {
    // StartManager rather than ReadyManager, which would move the log mark past the lines compared
    // here.
    StartManager();
    Seconds(0.5);
    const std::vector<std::string> lines = AdLines();
    // The rewarded ad has no loading line, yet its response comes first, as house-1. The whole
    // list is compared, so an extra or missing line fails too.
    const std::vector<std::string> expected = {
        "Loading the rewarded interstitial ad.", "Loading the interstitial ad.", "Loading the app open ad.",
        "Rewarded ad loaded with response : {id: house-1, creative: video-megaramp, personalised}",
        "Rewarded interstitial ad loaded with response : {id: house-2, creative: video-offroad, personalised}",
        "Interstitial ad loaded with response : {id: house-3, creative: promo-supercar, personalised}",
        "App open ad loaded with response : {id: house-4, creative: promo-missions, personalised}"};
    EXPECT_EQ(lines, expected);
}

TEST_F(AdsWorld, FailedLoadsLogTheirErrorsAndAreNotRetried) {
    for (bool noFill : {true, false}) {
        // Exactly one kind of failure is on in each round.
        Settings().noFill = noFill;
        Settings().failLoads = !noFill;
        ForgetLog();
        AdsManager* m = StartManager();
        // 120 frames, twenty times the load latency, which leaves room for a retry to show itself.
        Seconds(2);
        const std::string error = noFill ? "Code 3: No fill." : "Code 2: The network could not be reached.";
        for (const char* text : {"Rewarded ad failed to load an ad with error : ",
                                 "rewarded interstitial ad failed to load an ad with error : ",
                                 "interstitial ad failed to load an ad with error : ",
                                 "app open ad failed to load an ad with error : "})
            EXPECT_TRUE(LoggedError(text + error)) << text << error;
        // The remainder is tested, not the total, so the check fits both rounds even if the first
        // round's four requests are still listed.
        EXPECT_EQ(platform::ads::AdNetwork::Instance().SentRequests().size() % 4, 0u) << "no retries";
        EXPECT_EQ(m->interstitialAd1, nullptr);
        world.Destroy(m->Owner());
        Frames();
    }
}

TEST_F(AdsWorld, InterstitialAskedForBeforeAnyLoadedOnlySaysSo) {
    AdsManager* m = StartManager();
    // Asked in the same frame as the start, before any load can be answered.
    m->showInterstitial();
    EXPECT_TRUE(LoggedError("Interstitial ad is not ready yet."));
    EXPECT_FALSE(Logged("Showing interstitial ad."));
    EXPECT_FALSE(m->ShowingInterstitial);
    EXPECT_FALSE(m->showInterstitialFakeReward());
}

TEST_F(AdsWorld, BannerIsRemovedByDestroyAndDestroyBeforeAnyIsHarmless) {
    AdsManager* m = ReadyManager();
    // No banner has been requested yet; this call must simply do nothing.
    m->DestroyBannerTop();
    m->RequestBannerTop();
    Seconds(0.2);
    ASSERT_NE(m->bannerViewTop, nullptr);
    ASSERT_TRUE(m->bannerViewTop->IsShowing());
    engine::SceneObject* strip = m->bannerViewTop->Strip();
    EXPECT_EQ(strip->FindChild("Bar")->GetComponent<engine::RectTransform>()->anchorMin.y, 1.0f) << "at the top";
    m->DestroyBannerTop();
    Frames();
    // The view is still there to be asked after DestroyBannerTop; it is the strip in the scene
    // that goes.
    EXPECT_FALSE(m->bannerViewTop->IsShowing());
    EXPECT_EQ(world.FindByPath("AdBanner"), nullptr);
}

// Under an ad the game stands still and silent, and goes on as it was: at the game's own pause
// value too, which only the game's resume sets back to 1.
TEST_F(AdsWorld, GameStandsStillUnderAnAdAndGoesOnAsItWas) {
    // With the second value, a close that simply wrote 1 instead of restoring the earlier time
    // scale would fail.
    for (float timeScale : {1.0f, 0.000001f}) {
        AdsManager* m = ReadyManager();
        world.time().timeScale = timeScale;
        m->showInterstitial();
        Frames();
        EXPECT_EQ(world.time().timeScale, 0.0f);
        EXPECT_TRUE(engine::AudioListener::IsPaused());
        ASSERT_NE(Screen(), nullptr);
        Screen()->Close();
        // No frame runs between the close and this check, so the restoring must happen inside
        // Close.
        EXPECT_EQ(world.time().timeScale, timeScale) << "at once, before the closing events";
        EXPECT_FALSE(engine::AudioListener::IsPaused());
        // Makes way for the next round's manager, which would otherwise destroy itself as the
        // second one.
        world.Destroy(m->Owner());
        Frames();
    }
}

// Only one manager runs: a second one, as the first screen's next load would bring, goes.
TEST_F(AdsWorld, SecondManagerDestroysItself) {
    AdsManager* first = StartManager();
    StartManager();
    // Gives the second manager a frame to be gone before the components are counted.
    Frames();
    EXPECT_EQ(AdsManager::instance(), first);
    EXPECT_EQ(world.FindAllComponents<AdsManager>().size(), 1u);
}

} // namespace
