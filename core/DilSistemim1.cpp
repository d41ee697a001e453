#include "DilSistemim1.h"

#include "PrefsKeys.h"
#include "prefs/PrefsStore.h"
#include "reflect/TypeRegistry.h"

void DilSistemim1::OnFirstFrame() {
    engine::Text* label = uiTextDosyasi.Get();
    if (!label) return;
    const std::string* texts[] = {&MetinTurkce, &MetinIngilizce, &MetinAlmanca, &MetinItalyanca, &MetinFransizca,
                                  &MetinPortekizce};
    // Any other value (0 before the first choice) keeps the scene's own text.
    const int language = engine::PrefsStore::Instance().GetInt(Keys::DilAyari);
    for (int value = 1; value <= 6; ++value)
        if (language == value) label->text = *texts[value - 1];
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
    FIELD(MetinRusca);
    FIELD(MetinCince);
    FIELD(MetinIspanyolca);
    FIELD(MetinHintce);
}

REFLECT_TYPE(DilSistemim) { TranslatedTexts(t); }
