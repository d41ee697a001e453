/*
 * Checks that ad answers reach the game late, on its main thread and the right number of times.
 * The settings parser comes first, then the queue that carries work from other threads to the one
 * that drains it. The last two tests run the whole network in a game world: once with its own
 * configured latency, once with a phone SDK double that calls back from threads of its own. In
 * both, a callback is due during a later frame and not inside the call that asked for it.
 */
#include <thread>

#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/AdNetworkSettings.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/MainThreadQueue.h"
#include "platform/adsdk/PhoneAdSdk.h"
#include "tests/GameWorld.h"

namespace {

using platform::ads::AdNetworkSettings;

// A refused row has a null predicate, so holds may be called just where ok is true.
struct SettingsCase {
    const char* text;
    bool ok;
    std::function<bool(const AdNetworkSettings&)> holds;
};

TEST(AdNetworkSettings, ParsesTheAdsOption) {
    // Flags and key=value parts mix freely between commas. The latency is compared with ==, so the
    // parser has to yield the same double as the literal 0.05.
    const SettingsCase cases[] = {
        {"off", true, [](const AdNetworkSettings& s) { return !s.enabled; }},
        {"latency=0.05,nofill", true, [](const AdNetworkSettings& s) { return s.loadLatencySeconds == 0.05 && s.noFill; }},
        {"fail-load,fail-show", true, [](const AdNetworkSettings& s) { return s.failLoads && s.failShows; }},
        {"countdown=2,video=3", true,
         [](const AdNetworkSettings& s) { return s.closeCountdownSeconds == 2 && s.videoSeconds == 3; }},
        {"consent=not-required", true, [](const AdNetworkSettings& s) { return !s.consentRequired; }},
        {"latency=-1", false, nullptr},
        {"latency=", false, nullptr},
        {"latency=1x", false, nullptr},
        {"loud", false, nullptr},
        {"", false, nullptr},
    };
    for (const SettingsCase& c : cases) {
        AdNetworkSettings settings;
        std::string error;
        EXPECT_EQ(AdNetworkSettings::Parse(c.text, settings, error), c.ok) << c.text;
        if (c.ok) EXPECT_TRUE(c.holds(settings)) << c.text;
        else EXPECT_FALSE(error.empty()) << c.text;
    }
}

// What an SDK reports from a thread of its own waits for the main thread's next turn.
TEST(MainThreadQueue, RunsWorkPostedFromAnyThreadOnTheDrainingThread) {
    platform::ads::MainThreadQueue queue;
    std::thread::id ranOn;
    int runs = 0;
    std::thread sdk([&] { queue.Post([&] { ranOn = std::this_thread::get_id(); ++runs; }); });
    // Joining first means the post is complete before runs is read. The zero below therefore shows
    // that the work is waiting, not that the thread was slow, and the plain int needs no lock.
    sdk.join();
    EXPECT_EQ(runs, 0);
    queue.Drain();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // A second drain finds nothing: work leaves the queue when it is run.
    queue.Drain();
    EXPECT_EQ(runs, 1);
}

// A load answers after the configured latency, at a frame's input turn.
class AdNetworkWorld : public GameWorld {};

TEST_F(AdNetworkWorld, LoadAnswersAfterItsLatency) {
    auto& network = platform::ads::AdNetwork::Instance();
    network.settings.enabled = true;
    network.settings.loadLatencySeconds = 0.5;
    std::shared_ptr<platform::ads::FullScreenAd> loaded;
    int answers = 0;
    network.LoadFullScreen(platform::ads::AdKind::Interstitial, "unit", {}, [&](auto ad, auto error) {
        loaded = ad;
        ++answers;
        EXPECT_FALSE(error.has_value());
    });
    EXPECT_EQ(answers, 0) << "never inside the call";
    // With frames of a sixtieth of a second, 28 of them make 0.467 s and 32 make 0.533 s, just
    // before and just after the latency of 0.5 s.
    Frames(28);
    EXPECT_EQ(answers, 0);
    Frames(4);
    EXPECT_EQ(answers, 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->CanShowAd());
}

} // namespace

namespace {

// A phone SDK that answers on a thread of its own, as the real ones do.
class ThreadedPhoneSdk : public platform::ads::PhoneAdSdk {
public:
    void Initialize(std::function<void()> done) override { Later(done); }
    void Load(platform::ads::AdKind, const std::string&, const platform::ads::AdRequest&,
              std::function<void(std::optional<int>, std::string, std::optional<platform::ads::AdError>)> done) override {
        // done is captured by value because Load returns, and its parameter dies, while the thread
        // may still be running.
        Later([done] { done(7, "phone-response", std::nullopt); });
    }
    void Show(int, ShowEvents events) override {
        // All four events come from one thread, so they are reported in this order.
        Later([events] {
            events.opened();
            events.rewarded();
            events.rewarded(); // an SDK that reports the reward twice
            events.closed();
        });
    }
    void Destroy(int) override {}
    ~ThreadedPhoneSdk() override {
        // Destroying a std::thread that is still joinable ends the program, so whatever Join has
        // not collected is joined here.
        for (auto& t : threads_) t.join();
    }
    void Join() {
        for (auto& t : threads_) t.join();
        // Without this the destructor would join the same threads again, which throws.
        threads_.clear();
    }

private:
    void Later(std::function<void()> work) { threads_.emplace_back(work); }
    std::vector<std::thread> threads_;
};

TEST_F(AdNetworkWorld, PhoneSdkEventsReachTheGameOnItsMainThreadAndPayOnce) {
    auto& network = platform::ads::AdNetwork::Instance();
    network.settings.enabled = true;
    auto sdk = std::make_unique<ThreadedPhoneSdk>();
    // Ownership moves to the network below; this plain pointer stays usable for as long as the
    // network keeps the SDK.
    ThreadedPhoneSdk* phone = sdk.get();
    network.UsePhoneSdk(std::move(sdk));
    const auto mainThread = std::this_thread::get_id();
    std::shared_ptr<platform::ads::FullScreenAd> loaded;
    network.LoadFullScreen(platform::ads::AdKind::Rewarded, "unit", {}, [&](auto ad, auto) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        loaded = ad;
    });
    // After the join the SDK has certainly answered, so a null loaded means the answer is held for
    // the main thread.
    phone->Join();
    EXPECT_EQ(loaded, nullptr) << "not until the main thread's next turn";
    Frames();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetResponseInfo().responseId, "phone-response");
    std::vector<std::string> events;
    loaded->OnAdFullScreenContentOpened = [&] { events.push_back("opened"); };
    loaded->OnAdFullScreenContentClosed = [&] { events.push_back("closed"); };
    loaded->Show([&](const platform::ads::Reward&) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        events.push_back("reward");
    });
    phone->Join();
    EXPECT_TRUE(events.empty());
    Frames(3);
    // Two rewards were reported but one is paid, and it still falls between opening and closing.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward", "closed"}));
}

} // namespace
