#include "core/DilSistemim1.h"

#include "core/PrefsKeys.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// The label's text in the language stored under "DilAyari" (1 to 6, in the setting's order);
// null for no choice or a value out of range.
template <class Label>
const std::string* ChosenText(const Label& label) {
    const std::string* const texts[] = {&label.MetinTurkce,    &label.MetinIngilizce, &label.MetinAlmanca,
                                        &label.MetinItalyanca, &label.MetinFransizca, &label.MetinPortekizce};
    const int language = engine::PrefsStore::Instance().GetInt(Keys::DilAyari);
    return language >= 1 && language <= 6 ? texts[language - 1] : nullptr;
}
} // namespace

void DilSistemim1::OnActivated() {
    // Once only: after its first frame a screen may have written the label itself.
    if (!HasRunFirstFrame()) ShowChosenLanguage();
}

void DilSistemim1::OnFirstFrame() { ShowChosenLanguage(); }

void DilSistemim1::ShowChosenLanguage() {
    engine::Text* label = uiTextDosyasi.Get();
    engine::TextMesh* sign = textMesh.Get();
    if (!label && !sign) return;
    // Any other value (0 before the first choice) keeps the scene's own text.
    const std::string* chosen = ChosenText(*this);
    if (!chosen) return;
    if (label) label->text = *chosen;
    if (sign) sign->text = *chosen;
}

std::string DilSistemim::Chosen(const std::string& fallback) const {
    const std::string* chosen = ChosenText(*this);
    return chosen && !chosen->empty() ? *chosen : fallback;
}

std::string DilSistemim::ChosenOn(const engine::Text* label, const std::string& fallback) {
    const DilSistemim* words = label && label->Owner() ? label->Owner()->GetComponent<DilSistemim>() : nullptr;
    return words ? words->Chosen(fallback) : fallback;
}

namespace {
// The label and its six texts, which both label kinds carry.
template <class Label>
void TranslatedTexts(engine::TypeBuilder<Label>& t) {
    t.Field("uiTextDosyasi", &Label::uiTextDosyasi);
    t.Field("MetinTurkce", &Label::MetinTurkce);
    t.Field("MetinIngilizce", &Label::MetinIngilizce);
    t.Field("MetinAlmanca", &Label::MetinAlmanca);
    t.Field("MetinItalyanca", &Label::MetinItalyanca);
    t.Field("MetinFransizca", &Label::MetinFransizca);
    t.Field("MetinPortekizce", &Label::MetinPortekizce);
}
} // namespace

REFLECT_TYPE(DilSistemim1) {
    TranslatedTexts(t);
    FIELD(textMesh);
    FIELD(MetinRusca);
    FIELD(MetinCince);
    FIELD(MetinIspanyolca);
    FIELD(MetinHintce);
}

REFLECT_TYPE(DilSistemim) { TranslatedTexts(t); }
