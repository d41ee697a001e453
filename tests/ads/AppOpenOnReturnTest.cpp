/*
 * Checks when returning from the background brings up the app-open ad. The parameterised test
 * loads the ads, applies one blocking condition, pauses and resumes the app, then expects both log
 * lines and the ad screen together, or none of them. Two further tests call ShowAppOpenAd
 * directly, before and after the ad has loaded.
 */
#include "ads/NativeAdLoading.h"
#include "platform/adsdk/FullScreenAd.h"
#include "tests/ads/AdsTestKit.h"

namespace {

struct Blocker {
    const char* name;
    std::function<void(AdsManager&, engine::World&)> set; // null: nothing blocks
};

class AppOpenOnReturn : public AdsWorld, public ::testing::WithParamInterface<Blocker> {};

TEST_P(AppOpenOnReturn, ShowsOnlyWhenNothingBlocks) {
    AdsManager* m = ReadyManager();
    const bool blocked = GetParam().set != nullptr;
    // Applied after the ads have loaded, so a missing ad cannot be why nothing shows.
    if (blocked) GetParam().set(*m, world);
    world.NotifyAppPause(true);
    EXPECT_FALSE(Logged("Showing OpenAds")) << "going to the background shows nothing";
    world.NotifyAppPause(false);
    Frames(2);
    EXPECT_EQ(Logged("Showing OpenAds"), !blocked);
    EXPECT_EQ(Logged("Showing app open ad."), !blocked);
    EXPECT_EQ(Screen() != nullptr, !blocked);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, AppOpenOnReturn,
    ::testing::Values(Blocker{"NothingBlocks", nullptr},
                      Blocker{"InterstitialShowing", [](AdsManager& m, engine::World&) { m.ShowingInterstitial = true; }},
                      Blocker{"IapPopup", [](AdsManager& m, engine::World&) { m.ShowingIapPopup = true; }},
                      Blocker{"LoadingPanel",
                              [](AdsManager&, engine::World& w) {
                                  // This condition is a component in the scene, not a flag on the
                                  // manager, hence the world parameter of `set`.
                                  w.CreateObject("Loading")->AddComponent<NativeAdLoading>();
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, AppOpenWithoutALoadedAdSaysItIsNotReady) {
    AdsManager* m = StartManager();
    // No frame has run since the manager started, so its loads cannot have been answered yet.
    m->ShowAppOpenAd();
    EXPECT_TRUE(LoggedError("App open ad is not ready yet."));
    EXPECT_FALSE(m->IsAdAvailable());
}

TEST_F(AdsWorld, AppOpenLogsWhenItOpens) {
    AdsManager* m = ReadyManager();
    m->ShowAppOpenAd();
    Frames(2);
    EXPECT_TRUE(Logged("App open ad full screen content opened."));
    EXPECT_FALSE(m->ShowingInterstitial) << "the app-open ad is not an interstitial";
}

} // namespace
