#pragma once
#include <string>

#include "core/Component.h"
#include "ui/Text.h"

// A translated label: carries its own text in each language and shows the chosen one.
class DilSistemim1 : public engine::Behaviour {
public:
    engine::Ref<engine::Text> uiTextDosyasi;
    std::string MetinTurkce, MetinIngilizce, MetinAlmanca, MetinItalyanca, MetinFransizca, MetinPortekizce;
    // Languages the game does not offer (yet); no setting selects them.
    std::string MetinRusca, MetinCince, MetinIspanyolca, MetinHintce;

    void OnFirstFrame() override;
};

// The same texts without the behaviour: labels that some screen fills itself.
class DilSistemim : public engine::Behaviour {
public:
    engine::Ref<engine::Text> uiTextDosyasi;
    std::string MetinTurkce, MetinIngilizce, MetinAlmanca, MetinItalyanca, MetinFransizca, MetinPortekizce;
};
