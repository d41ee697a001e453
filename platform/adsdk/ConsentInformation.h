#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace platform::ads {

// The consent SDK's error.
struct FormError {
    int code = 0;
    std::string message;
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// Whether the player has been asked about personalised ads, and what they chose. The choice is
// kept in the store under "adsConsent" (1 granted, 2 refused), so it is asked once per
// installation. Until the information is updated the status is Unknown.
class ConsentInformation {
public:
    static constexpr const char* kChoiceKey = "adsConsent";
    enum Choice { None = 0, Granted = 1, Refused = 2 };

    // Reads the player's region and choice; `done` follows on the main thread with an error or
    // none. An under-age tag means no personalised ads whatever is chosen.
    static void Update(const ConsentRequestParameters& parameters, std::function<void(std::optional<FormError>)> done);
    static ConsentStatus GetConsentStatus();
    static bool IsConsentFormAvailable();
    static bool CanRequestAds();
    // Personalised ads only with consent granted, or where none is required.
    static bool PersonalizedAdsAllowed();
    static Choice StoredChoice();
    static void StoreChoice(Choice choice);
    // Forgets the update of this run (a new world, a test).
    static void Reset();
};

// The consent form: the prefab "ConsentForm", drawn over the game in the player's language.
class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;
    static void Load(LoadCallback done);
    // Puts the form up; `dismissed` follows once the player has chosen (or closed it).
    void Show(std::function<void(std::optional<FormError>)> dismissed);
    bool IsShowing() const { return screen_.Get() != nullptr; }
    ~ConsentForm();
    // Told by the form's screen.
    void Dismissed(ConsentInformation::Choice choice);

private:
    engine::Ref<engine::SceneObject> screen_;
    std::function<void(std::optional<FormError>)> dismissed_;
};

} // namespace platform::ads
