/*
 * Decides whether ads may be requested and personalised, and runs the form that asks the player.
 * Update must have answered in the current world before the status is anything but Unknown. From
 * then on the status is worked out on each call from the network settings and the stored choice,
 * so a change to either shows at once. ConsentForm saves the choice before it reports its
 * dismissal, so the callback already sees the new status.
 */
#include "platform/adsdk/ConsentInformation.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ResourceLibrary.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/ConsentFormView.h"

namespace platform::ads {

namespace {
// What this run learnt from its update, kept beside the network of the running world.
struct ConsentState : engine::WorldService {
    // Lives with the world, unlike the choice itself, which is in the prefs: a new world has to
    // call Update again.
    bool updated = false;
    bool underAge = false;
};
ConsentState& State() { return engine::World::Current().Service<ConsentState>(); }
} // namespace

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> done) {
    AdNetwork& network = AdNetwork::Instance();
    const double latency = network.settings.enabled ? network.settings.loadLatencySeconds : 0;
    // The tag is copied into the callback, because the parameters reference may no longer be valid
    // when the answer arrives. State is written before done runs, so done can query the status.
    network.After(latency, [underAge = parameters.tagForUnderAgeOfConsent, done] {
        State().updated = true;
        State().underAge = underAge;
        if (done) done(std::nullopt);
    });
}

ConsentInformation::Choice ConsentInformation::StoredChoice() {
    const int stored = engine::World::Current().Prefs().GetInt(kChoiceKey);
    // A stored number other than 1 or 2, such as 7, counts as no choice, so the player is asked
    // again.
    return stored == Granted || stored == Refused ? Choice(stored) : None;
}

void ConsentInformation::StoreChoice(Choice choice) {
    engine::World::Current().Prefs().SetInt(kChoiceKey, int(choice));
    engine::Log::Info(choice == Granted ? "Consent granted for personalised ads"
                                        : "Consent refused: only non-personalised ads");
}

// The order matters: without an update nothing is known, and where consent is not required a
// stored choice is not consulted. Refusal also gives Obtained, since the question has been
// answered.
ConsentStatus ConsentInformation::GetConsentStatus() {
    if (!State().updated) return ConsentStatus::Unknown;
    const AdNetworkSettings& settings = AdNetwork::Instance().settings;
    if (!settings.enabled || !settings.consentRequired) return ConsentStatus::NotRequired;
    return StoredChoice() == None ? ConsentStatus::Required : ConsentStatus::Obtained;
}

bool ConsentInformation::IsConsentFormAvailable() {
    const AdNetworkSettings& settings = AdNetwork::Instance().settings;
    // The stored choice is left out on purpose of the test: the form stays available after an
    // answer, so the player can change it.
    return State().updated && settings.enabled && settings.consentRequired;
}

bool ConsentInformation::CanRequestAds() {
    const ConsentStatus status = GetConsentStatus();
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

// After a refusal CanRequestAds is true while this is false, so ads still come but without the
// profile. The under-age tag wins even over a granted choice.
bool ConsentInformation::PersonalizedAdsAllowed() {
    if (State().underAge) return false;
    const ConsentStatus status = GetConsentStatus();
    return status == ConsentStatus::NotRequired || (status == ConsentStatus::Obtained && StoredChoice() == Granted);
}

void ConsentInformation::Reset() { State() = ConsentState{}; }

void ConsentForm::Load(LoadCallback done) {
    // Availability is checked when the answer is delivered, not when Load is called, so an update
    // that lands in between counts.
    AdNetwork::Instance().After(0, [done] {
        if (!ConsentInformation::IsConsentFormAvailable()) {
            done(nullptr, FormError{1, "No consent form is available: update the consent information first."});
            return;
        }
        // The callback receives the owning pointer and must keep it: when the last owner lets go,
        // the destructor takes the screen down.
        done(std::make_shared<ConsentForm>(), std::nullopt);
    });
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> dismissed) {
    engine::World& world = engine::World::Current();
    if (screen_) {
        // The new caller gets the error, while the callback of the form on screen stays in place.
        if (dismissed) AdNetwork::Instance().Post([dismissed] { dismissed(FormError{2, "The form is already showing."}); });
        return;
    }
    engine::SceneObject* screen = world.Resources().Instantiate("ConsentForm");
    auto* view = screen ? screen->GetComponent<ConsentFormView>() : nullptr;
    if (!view) {
        if (screen) world.Destroy(screen);
        if (dismissed) AdNetwork::Instance().Post([dismissed] { dismissed(FormError{3, "The form could not be drawn."}); });
        return;
    }
    world.MarkPersistent(screen);
    screen_ = screen;
    dismissed_ = std::move(dismissed);
    // The screen gets only a weak pointer, so it does not keep the form alive.
    view->Attach(weak_from_this());
    engine::Log::Info("Consent form shown");
}

// Dropping the form this way removes the screen without calling the dismissed callback.
ConsentForm::~ConsentForm() {
    if (screen_ && engine::World::Exists()) engine::World::Current().Destroy(screen_.Get());
}

void ConsentForm::Dismissed(ConsentInformation::Choice choice) {
    // A second press after the screen has gone finds screen_ empty and is ignored, so one showing
    // reports one dismissal.
    if (!screen_) return;
    if (auto* view = screen_->GetComponent<ConsentFormView>()) view->ReleaseCover();
    engine::World::Current().Destroy(screen_.Get());
    screen_.Reset();
    if (choice != ConsentInformation::None) ConsentInformation::StoreChoice(choice);
    if (auto done = std::move(dismissed_)) AdNetwork::Instance().Post([done] { done(std::nullopt); });
}

} // namespace platform::ads
