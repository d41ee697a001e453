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

    void Attach(std::weak_ptr<ConsentForm> form) { form_ = std::move(form); }

private:
    std::weak_ptr<ConsentForm> form_;
};

} // namespace platform::ads
