#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace platform::ads {

// A label of the consent form in the six languages the form speaks; it shows the device's
// language (English for any other) from the moment the form is built.
class ConsentText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    std::string en, tr, de, it, fr, pt;

    // The text for a two-letter language code.
    const std::string& TextFor(const std::string& language) const;
    void OnCreated() override;
};

} // namespace platform::ads
