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

REFLECT_TYPE(DilSistemim1) {
    FIELD(uiTextDosyasi);
    FIELD(MetinTurkce);
    FIELD(MetinIngilizce);
    FIELD(MetinAlmanca);
    FIELD(MetinItalyanca);
    FIELD(MetinFransizca);
    FIELD(MetinPortekizce);
    FIELD(MetinRusca);
    FIELD(MetinCince);
    FIELD(MetinIspanyolca);
    FIELD(MetinHintce);
}

REFLECT_TYPE(DilSistemim) {
    FIELD(uiTextDosyasi);
    FIELD(MetinTurkce);
    FIELD(MetinIngilizce);
    FIELD(MetinAlmanca);
    FIELD(MetinItalyanca);
    FIELD(MetinFransizca);
    FIELD(MetinPortekizce);
}
