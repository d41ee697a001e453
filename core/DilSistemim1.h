#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

// A translated label: carries its own text in each language and shows the chosen one, on a
// screen label or on a sign in the world.
class DilSistemim1 : public engine::Behaviour {
public:
    engine::Ref<engine::Text> uiTextDosyasi;
    engine::Ref<engine::TextMesh> textMesh;
    std::string MetinTurkce, MetinIngilizce, MetinAlmanca, MetinItalyanca, MetinFransizca, MetinPortekizce;
    // Languages the game does not offer (yet); no setting selects them.
    std::string MetinRusca, MetinCince, MetinIspanyolca, MetinHintce;

    // Shown the moment it first comes on (a panel opening), so it never shows a frame in
    // English; the first frame picks again.
    void OnActivated() override;
    void OnFirstFrame() override;

private:
    void ShowChosenLanguage();
};

// The same texts without the behaviour: labels that some screen fills itself.
class DilSistemim : public engine::Behaviour {
public:
    engine::Ref<engine::Text> uiTextDosyasi;
    std::string MetinTurkce, MetinIngilizce, MetinAlmanca, MetinItalyanca, MetinFransizca, MetinPortekizce;

    // The text in the chosen language; `fallback` before any choice (or for an unknown one).
    std::string Chosen(const std::string& fallback) const;
    // The same for the words a label's own DilSistemim carries; `fallback` for a label without.
    static std::string ChosenOn(const engine::Text* label, const std::string& fallback);
};
