#include "DilSistemim1.h"

#include "PrefsKeys.h"
#include "prefs/PrefsStore.h"
#include "reflect/TypeRegistry.h"

const std::string* ChosenLanguageText(const std::string* const (&texts)[6]) {
    const int language = engine::PrefsStore::Instance().GetInt(Keys::DilAyari);
    for (int value = 1; value <= 6; ++value)
        if (language == value) return texts[value - 1];
    return nullptr;
}

void DilSistemim1::OnActivated() {
    // Once only: after its first frame a screen may have written the label itself.
    if (!HasRunFirstFrame()) ShowChosenLanguage();
}

void DilSistemim1::OnFirstFrame() { ShowChosenLanguage(); }

void DilSistemim1::ShowChosenLanguage() {
    engine::Text* label = uiTextDosyasi.Get();
    engine::TextMesh* sign = textMesh.Get();
    if (!label && !sign) return;
    const std::string* const texts[] = {&MetinTurkce, &MetinIngilizce, &MetinAlmanca, &MetinItalyanca,
                                        &MetinFransizca, &MetinPortekizce};
    // Any other value (0 before the first choice) keeps the scene's own text.
    const std::string* chosen = ChosenLanguageText(texts);
    if (!chosen) return;
    if (label) label->text = *chosen;
    if (sign) sign->text = *chosen;
}

std::string DilSistemim::Chosen(const std::string& fallback) const {
    const std::string* const texts[] = {&MetinTurkce, &MetinIngilizce, &MetinAlmanca, &MetinItalyanca,
                                        &MetinFransizca, &MetinPortekizce};
    const std::string* chosen = ChosenLanguageText(texts);
    return chosen && !chosen->empty() ? *chosen : fallback;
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
