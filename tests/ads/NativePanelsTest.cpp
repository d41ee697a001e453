#include "ads/NativeAdLoading.h"
#include "ads/NativeAdPause.h"
#include "platform/adsdk/NativeAd.h"
#include "platform/loading/SceneLoader.h"
#include "tests/ads/AdsTestKit.h"

namespace {

class NativePanels : public AdsWorld {
protected:
    engine::SceneObject* NativeCard(const char* path) { return world.FindByPath(path); }
};

// With ads running, the loading screen shows the native ad the frame after it arrives, holds
// the loaded scene for three seconds, shows an interstitial (hiding the card first) and lets
// the scene start a second later.
TEST_F(NativePanels, LoadingScreenHoldsTheSceneForItsAdsThenLetsItStart) {
    AdsManager* m = ReadyManager();
    Settings().loadLatencySeconds = 0.5;
    platform::SceneLoader::Instance().LoadLevel("TestAlani", false, "LoadScreen");
    Frames();
    ASSERT_EQ(ActiveScene(), "LoadScreen");
    NativeAdLoading* panel = NativeAdLoading::instance();
    ASSERT_NE(panel, nullptr);
    engine::SceneObject* card = NativeCard("Canvas/NativeAd");
    EXPECT_FALSE(card->activeSelf()) << "hidden until an ad arrives";
    // The request is answered half a second in; the card is up on the frame after.
    int framesToCard = 0;
    while (!card->activeSelf() && framesToCard < 60) {
        Frames();
        ++framesToCard;
    }
    ASSERT_TRUE(card->activeSelf());
    EXPECT_NEAR(framesToCard, 31, 2);
    EXPECT_TRUE(Logged("Native ad loaded."));
    EXPECT_EQ(world.FindByPath("Canvas/NativeAd/Headline")->GetComponent<engine::Text>()->text, "Paint it your way");
    EXPECT_NE(world.FindByPath("Canvas/NativeAd/Icon")->GetComponent<engine::RawImage>()->texture, nullptr);
    EXPECT_FALSE(Logged("not reg")) << "every widget registered";
    ASSERT_NE(m->nativeAd, nullptr);
    Frames(2);
    EXPECT_EQ(m->nativeAd->Impressions(), 1) << "seen once, however long it stays up";
    // Three seconds after the ad came: the interstitial, over a hidden card.
    Seconds(2.9);
    EXPECT_FALSE(Logged("Showing interstitial ad."));
    Seconds(0.15);
    EXPECT_TRUE(Logged("Showing interstitial ad."));
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(panel->nativeAd, nullptr);
    EXPECT_EQ(ActiveScene(), "LoadScreen") << "the scene is still held";
    // The game stands still under the interstitial; the last second runs once it is closed.
    Seconds(2);
    EXPECT_EQ(ActiveScene(), "LoadScreen");
    EXPECT_EQ(world.time().timeScale, 0.0f);
    ASSERT_NE(Screen(), nullptr);
    Screen()->Close();
    Frames();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    Seconds(0.9);
    EXPECT_EQ(ActiveScene(), "LoadScreen");
    EXPECT_TRUE(RunUntilScene("TestAlani", 12));
}

TEST_F(NativePanels, FailedNativeAdLeavesTheCardHiddenAndTheSequenceRuns) {
    ReadyManager();
    Settings().noFill = true;
    platform::SceneLoader::Instance().LoadLevel("TestAlani", false, "LoadScreen");
    Frames(10);
    ASSERT_EQ(ActiveScene(), "LoadScreen");
    EXPECT_TRUE(Logged("Native ad failed to load: No fill."));
    Seconds(3.9);
    EXPECT_FALSE(NativeCard("Canvas/NativeAd")->activeSelf());
    EXPECT_TRUE(Logged("Showing interstitial ad.")) << "the interstitial was loaded before the network ran dry";
    ASSERT_NE(Screen(), nullptr);
    Screen()->Close();
    EXPECT_TRUE(RunUntilScene("TestAlani", 70));
}

// A native request that is not answered in time does not keep the player on the loading screen.
TEST_F(NativePanels, UnansweredNativeRequestIsGivenUpOn) {
    ReadyManager();
    Settings().loadLatencySeconds = 600;
    platform::SceneLoader::Instance().LoadLevel("TestAlani", false, "LoadScreen");
    Frames();
    ASSERT_EQ(ActiveScene(), "LoadScreen");
    Seconds(NativeAdLoading::kAnswerWaitSeconds - 0.1);
    EXPECT_FALSE(Logged("Showing interstitial ad."));
    Seconds(3.2);
    EXPECT_TRUE(Logged("Showing interstitial ad."));
    Screen()->Close();
    EXPECT_TRUE(RunUntilScene("TestAlani", 70));
}

// Without an ad service the screen waits three seconds, shows nothing, waits one more and
// activates the scene it holds.
TEST_F(NativePanels, WithoutAManagerTheLoadingScreenActivatesAfterFourSeconds) {
    platform::SceneLoader::Instance().LoadLevel("TestAlani", true, "LoadScreen");
    Frames();
    ASSERT_EQ(ActiveScene(), "LoadScreen");
    Seconds(3.9);
    EXPECT_EQ(ActiveScene(), "LoadScreen");
    EXPECT_FALSE(NativeCard("Canvas/NativeAd")->activeSelf());
    EXPECT_TRUE(RunUntilScene("TestAlani", 12));
    EXPECT_FALSE(Logged("interstitial"));
}

// The pause menu's panel: shown once its ad arrives; a full-screen ad hides it for good.
TEST_F(NativePanels, PausePanelIsRemovedByTheFirstFullScreenAd) {
    AdsManager* m = ReadyManager();
    engine::SceneObject* menu = world.CreateObject("PauseMenu");
    menu->SetActive(false);
    engine::SceneObject* card = world.CreateObject("Card", menu);
    for (const char* widget : {"Icon", "AdChoices"}) {
        world.CreateObject(widget, card)->AddComponent<engine::RectTransform>();
        card->FindChild(widget)->AddComponent<engine::RawImage>();
    }
    for (const char* widget : {"Headline", "Cta", "Advertiser"}) {
        world.CreateObject(widget, card)->AddComponent<engine::RectTransform>();
        card->FindChild(widget)->AddComponent<engine::Text>();
    }
    auto* pause = menu->AddComponent<NativeAdPause>();
    pause->adNativePanel = card;
    pause->adIcon = card->FindChild("Icon")->GetComponent<engine::RawImage>();
    pause->adChoices = card->FindChild("AdChoices")->GetComponent<engine::RawImage>();
    pause->adHeadline = card->FindChild("Headline")->GetComponent<engine::Text>();
    pause->adCallToAction = card->FindChild("Cta")->GetComponent<engine::Text>();
    // No advertiser widget: its registration fails and is logged.
    menu->SetActive(true);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(NativeAdPause::instance(), pause);
    Seconds(0.2);
    EXPECT_TRUE(card->activeSelf());
    EXPECT_TRUE(Logged("advertiser not reg"));
    EXPECT_FALSE(Logged("headline not reg"));
    m->showInterstitial();
    Frames();
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(menu->GetComponent<NativeAdPause>(), nullptr) << "no native ad until the menu is built anew";
    EXPECT_EQ(NativeAdPause::instance(), nullptr);
}

// A second request before the first is answered: both answers go to the newer callback.
TEST_F(AdsWorld, NewerNativeRequestTakesBothAnswers) {
    AdsManager* m = ReadyManager();
    int first = 0, second = 0;
    m->RequestNativeAd([&](AdsManager::NativeAdPtr) { ++first; });
    m->RequestNativeAd([&](AdsManager::NativeAdPtr ad) { second += ad ? 1 : 0; });
    Seconds(0.3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

} // namespace
