/*
 * Follows the consent flow from the manager's start to the requests it sends. A test that wants
 * the question asked starts the manager with None, so that no answer is stored beforehand, then
 * runs frames until the form is up or the loads have been answered. The form is answered through
 * its view, and the outcome is read from the stored choice, the loaded interstitial and the
 * nonPersonalized mark on the sent requests.
 */
#include "engine/input/Input.h"
#include "tests/ads/AdsTestKit.h"

namespace {

using platform::ads::AdNetwork;
using platform::ads::ConsentInformation;

class ConsentFlow : public AdsWorld {};

TEST_F(ConsentFlow, NotRequiredShowsNoFormAndStartsPersonalisedAds) {
    Settings().consentRequired = false;
    AdsManager* manager = StartManager(ConsentInformation::None);
    Seconds(0.5);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_FALSE(Logged("Consent form shown"));
    EXPECT_NE(manager->interstitialAd1, nullptr) << "the ads start once the consent flow has ended";
    ASSERT_FALSE(AdNetwork::Instance().SentRequests().empty());
    for (const auto& request : AdNetwork::Instance().SentRequests()) EXPECT_FALSE(request.nonPersonalized);
}

// While consent stays required the form comes back after every dismissal; an answer ends it,
// is stored, and only then do the ads load.
TEST_F(ConsentFlow, RequiredFormReturnsAfterEachDismissalUntilAnswered) {
    AdsManager* manager = StartManager(ConsentInformation::None);
    // Longer than the 0.1 s load latency (18 frames against about 6), so an ad requested at the
    // start would have arrived by now and the null check below means something.
    Seconds(0.3);
    // Two rounds, one for each way of dismissing: the form's own Dismiss and the back key.
    for (int dismissal = 0; dismissal < 2; ++dismissal) {
        ASSERT_NE(Form(), nullptr) << "dismissal " << dismissal;
        EXPECT_EQ(manager->interstitialAd1, nullptr) << "no ads before an answer";
        if (dismissal == 0) {
            Form()->Dismiss();
        } else { // the phone's back key
            world.input().QueueKey("ac back", true);
            Frames();
            world.input().QueueKey("ac back", false);
        }
        Seconds(0.1);
    }
    ASSERT_NE(Form(), nullptr);
    Form()->Accept();
    Seconds(0.5);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(prefs().GetInt(ConsentInformation::kChoiceKey), ConsentInformation::Granted);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), platform::ads::ConsentStatus::Obtained);
    EXPECT_NE(manager->interstitialAd1, nullptr);
    EXPECT_TRUE(AdNetwork::Instance().SentRequests().back().nonPersonalized == false);
}

TEST_F(ConsentFlow, RefusedConsentMakesEveryRequestNonPersonalised) {
    AdsManager* manager = StartManager(ConsentInformation::None);
    Seconds(0.3);
    ASSERT_NE(Form(), nullptr);
    Form()->Refuse();
    Seconds(0.5);
    // Starting the manager loads the four full-screen kinds; these two calls add the native ad and
    // the banner, so the refusal is checked on all six.
    manager->RequestNativeAd(nullptr);
    manager->RequestBannerTop();
    Seconds(0.3);
    const auto& sent = AdNetwork::Instance().SentRequests();
    ASSERT_EQ(sent.size(), 6u) << "four full-screen kinds, a native ad and a banner";
    for (const auto& request : sent) EXPECT_TRUE(request.nonPersonalized) << request.format;
    EXPECT_EQ(manager->interstitialAd1->GetResponseInfo().nonPersonalized, true);
}

// A stored answer, granted or refused, is never asked again.
TEST_F(ConsentFlow, StoredAnswerIsNotAskedAgain) {
    for (auto choice : {ConsentInformation::Granted, ConsentInformation::Refused}) {
        // Clears the previous round's answer before StartManager stores this round's.
        ConsentInformation::Reset();
        AdsManager* manager = StartManager(choice);
        Seconds(0.5);
        EXPECT_EQ(Form(), nullptr) << choice;
        EXPECT_NE(manager->interstitialAd1, nullptr) << choice;
        // A manager left alive would make the next round's one destroy itself as a duplicate.
        world.Destroy(manager->Owner());
        Frames();
    }
}

TEST_F(ConsentFlow, AdsTurnedOffAskNothingAndLoadNothing) {
    Settings().enabled = false;
    AdsManager* manager = StartManager(ConsentInformation::None);
    Seconds(0.2);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(manager->interstitialAd1, nullptr);
    // The switched-off network answers the load with an error, which the manager logs like any
    // other failed load.
    EXPECT_TRUE(LoggedError("interstitial ad failed to load an ad with error : Code 1: Ads are turned off."));
}

} // namespace
