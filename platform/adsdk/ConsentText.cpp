/*
 * Fills a consent form label with the text for the device's language when the label's component is
 * created. The language is read once, so a later change on the device does not alter a form
 * already built.
 */
#include "platform/adsdk/ConsentText.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/adsdk/DeviceLanguage.h"

namespace platform::ads {

// An empty translation falls through to English. The result refers to a member, so it is valid
// only while this component lives.
const std::string& ConsentText::TextFor(const std::string& language) const {
    if (language == "tr" && !tr.empty()) return tr;
    if (language == "de" && !de.empty()) return de;
    if (language == "it" && !it.empty()) return it;
    if (language == "fr" && !fr.empty()) return fr;
    if (language == "pt" && !pt.empty()) return pt;
    return en;
}

void ConsentText::OnCreated() {
    if (engine::Text* text = label.Get()) text->text = TextFor(DeviceLanguage());
}

REFLECT_TYPE(ConsentText) {
    FIELD(label);
    FIELD(en);
    FIELD(tr);
    FIELD(de);
    FIELD(it);
    FIELD(fr);
    FIELD(pt);
}

} // namespace platform::ads
