// Every label the player reads on the menu and the name screen is translated, and every one of
// its six texts fits its box: a word never breaks across lines, and no line falls out.
#include <algorithm>
#include <cctype>
#include <sstream>

#include "GameWorld.h"
#include "core/DilSistemim1.h"
#include "ui/FontAtlas.h"
#include "ui/RectTransform.h"
#include "ui/TextLayout.h"
#include "ui/Widgets.h"

namespace {

using engine::SceneObject;

// Labels that read the same in every language: the game's name, units after a number.
bool SameInEveryLanguage(const std::string& text) {
    if (text == "RAMP CITY") return true;
    if (text.find("km/h") != std::string::npos || text.find("N·m") != std::string::npos) return true;
    // Symbols and numbers only ("◀", "● 1000").
    return std::none_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// The language buttons name each language in itself.
bool IsLanguageName(const std::string& text) {
    for (const char* name : {"Türkçe", "English", "Deutsch", "Italiano", "Français", "Português"})
        if (text == name) return true;
    return false;
}

// An object's size from its rectangle and its parents', as the canvas of 1280x720 lays it out.
engine::UiVec2 SizeOf(const SceneObject& o) {
    const auto* rt = o.GetComponent<engine::RectTransform>();
    if (!rt || !o.Parent()) return {1280, 720};
    const engine::UiVec2 parent = SizeOf(*o.Parent());
    return {parent.x * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
            parent.y * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

class MenuTexts : public GameWorld, public ::testing::WithParamInterface<const char*> {
protected:
    std::vector<engine::Text*> Labels() {
        std::vector<engine::Text*> labels;
        world.VisitObjects([&](SceneObject& o) {
            // The developer's loading showcase is not part of the player's menu.
            if (o.Path().starts_with("Canvas/LoadingDemo")) return;
            for (auto* t : o.GetComponents<engine::Text>()) labels.push_back(t);
        });
        return labels;
    }
    static DilSistemim1* TranslationOf(engine::Text& label) {
        for (auto* d : label.Owner()->GetComponents<DilSistemim1>())
            if (d->uiTextDosyasi.Get() == &label) return d;
        return nullptr;
    }
    engine::FontAtlas font;
};

TEST_P(MenuTexts, EveryReadableLabelIsTranslatedAndFitsInEachLanguage) {
    Load(GetParam());
    int translated = 0;
    for (engine::Text* label : Labels()) {
        const std::string where = label->Owner()->Path();
        DilSistemim1* texts = TranslationOf(*label);
        if (!texts) {
            // Filled in by the game (coins, prices, names typed) or the same everywhere.
            EXPECT_TRUE(label->text.empty() || SameInEveryLanguage(label->text) || IsLanguageName(label->text))
                << where << ": \"" << label->text << "\" has no translations";
            continue;
        }
        ++translated;
        EXPECT_EQ(texts->MetinIngilizce, label->text) << where << ": the scene text is the English one";
        const engine::UiVec2 box = SizeOf(*label->Owner());
        const std::pair<const char*, const std::string*> languages[] = {
            {"tr", &texts->MetinTurkce},    {"en", &texts->MetinIngilizce}, {"de", &texts->MetinAlmanca},
            {"it", &texts->MetinItalyanca}, {"fr", &texts->MetinFransizca}, {"pt", &texts->MetinPortekizce}};
        for (const auto& [language, text] : languages) {
            ASSERT_FALSE(text->empty()) << where << " " << language;
            engine::TextStyle style{float(label->fontSize), label->alignment, label->wrap, label->lineSpacing};
            const engine::TextLayout layout = engine::LayoutText(font, *text, style, box.x, box.y);
            EXPECT_LE(layout.height, box.y + 1) << where << " " << language << ": \"" << *text << "\" needs "
                                                << layout.lines.size() << " lines";
            const std::vector<std::string> lines = layout.LineTexts();
            for (const std::string& word : Words(*text)) {
                const bool whole = std::any_of(lines.begin(), lines.end(),
                                               [&](const std::string& l) { return l.find(word) != std::string::npos; });
                EXPECT_TRUE(whole) << where << " " << language << ": \"" << word << "\" is broken in a "
                                   << box.x << " px box";
            }
        }
    }
    EXPECT_GT(translated, 0) << "the scene's labels carry their translations";
}

INSTANTIATE_TEST_SUITE_P(Scenes, MenuTexts, ::testing::Values("Menu", "NameScreen"));

} // namespace
