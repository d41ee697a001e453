#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace platform::ads {

class ConsentForm;

// The buttons of the consent form's screen (the prefab "ConsentForm"): consent to
// personalised ads, refuse them, or close the form without a choice (the back key), which
// leaves consent required and brings the form back.
class ConsentFormView : public engine::Behaviour {
public:
    void Accept();
    void Refuse();
    void Dismiss();

    // The form this screen answers for; the game stands still while the screen is up.
    void Attach(std::weak_ptr<ConsentForm> form);
    // Lets the game run again as the form comes down, before its dismissal is reported.
    void ReleaseCover();
    void OnDestroyed() override { ReleaseCover(); }
    void OnFrame() override;

private:
    std::weak_ptr<ConsentForm> form_;
    bool covering_ = false;
};

} // namespace platform::ads
