#pragma once
// A headless world with the real ad prefabs and a quick ad network: answers in a tenth of a
// second, promotion screens closable at once, videos of a second.
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/AdScreenView.h"
#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/ConsentFormView.h"
#include "platform/adsdk/ConsentInformation.h"
#include "platform/adsdk/FullScreenAd.h"
#include "engine/ui/RectTransform.h"
#include "tests/GameWorld.h"

class AdsWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        platform::ads::AdNetworkSettings& s = Settings();
        s.enabled = true;
        s.loadLatencySeconds = 0.1;
        s.closeCountdownSeconds = 0;
        s.videoSeconds = 1;
        logMark = engine::Log::NextSequence();
    }

    platform::ads::AdNetworkSettings& Settings() { return platform::ads::AdNetwork::Instance().settings; }

    // A manager with the scene's unit ids, consent settled beforehand unless `choice` is None.
    AdsManager* StartManager(platform::ads::ConsentInformation::Choice choice = platform::ads::ConsentInformation::Granted) {
        if (choice != platform::ads::ConsentInformation::None)
            prefs().SetInt(platform::ads::ConsentInformation::kChoiceKey, int(choice));
        engine::SceneObject* o = world.CreateObject("AdsManager");
        o->SetActive(false);
        auto* m = o->AddComponent<AdsManager>();
        m->androidEcpmAdId = "unit-interstitial";
        m->androidRewarded = "unit-rewarded";
        m->androidRewardedInterstitial = "unit-rewarded-interstitial";
        m->androidAppOpen = "unit-app-open";
        m->androidNativeId = "unit-native";
        m->androidAdUnitIdBanner = "unit-banner";
        o->SetActive(true);
        return m;
    }
    // Starts a manager and runs until its four kinds are loaded.
    AdsManager* ReadyManager() {
        AdsManager* m = StartManager();
        Seconds(0.5);
        EXPECT_TRUE(m->interstitialAd1 && m->rewardedAd && m->rewardedInterstitialAd && m->appOpenAd);
        ForgetLog();
        return m;
    }

    platform::ads::AdScreenView* Screen() { return world.FindComponent<platform::ads::AdScreenView>(); }
    platform::ads::ConsentFormView* Form() { return world.FindComponent<platform::ads::ConsentFormView>(); }

    // The ad lines logged since the mark, requests left out.
    std::vector<std::string> AdLines() {
        std::vector<std::string> lines;
        for (const auto& line : engine::Log::LinesSince(logMark))
            if (!line.text.starts_with("Ad request: ")) lines.push_back(line.text);
        return lines;
    }
    bool Logged(const std::string& text) { return engine::Log::ContainsSince(text, logMark); }
    bool LoggedError(const std::string& text) {
        for (const auto& line : engine::Log::LinesSince(logMark))
            if (line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos) return true;
        return false;
    }
    void ForgetLog() { logMark = engine::Log::NextSequence(); }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }

    uint64_t logMark = 0;
};
