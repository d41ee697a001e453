// Every label and sign the player reads in every scene (and on the level grid's cells) is
// translated, and every one of a label's six texts fits its box: a word never breaks across
// lines, and no line falls out.
#include <algorithm>
#include <cctype>
#include <sstream>

#include "core/DilSistemim1.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Widgets.h"
#include "tests/GameWorld.h"

namespace {

using engine::SceneObject;

// Labels that read the same in every language: the game's name, units after a number.
bool SameInEveryLanguage(const std::string& text) {
    if (text == "RAMP CITY" || text == "Ramp City") return true;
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

// Where an object lies in its parent's box of `parent` size, as the canvas lays it out: x, y of
// the top-left corner, then the size.
engine::UiRect PlaceIn(const SceneObject& o, engine::UiVec2 parent) {
    const auto* rt = o.GetComponent<engine::RectTransform>();
    if (!rt) return {0, 0, parent.x, parent.y};
    const float w = parent.x * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x;
    const float h = parent.y * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y;
    const float px = parent.x * (rt->anchorMin.x + (rt->anchorMax.x - rt->anchorMin.x) * rt->pivot.x) +
                     rt->anchoredPosition.x;
    const float py = parent.y * (rt->anchorMin.y + (rt->anchorMax.y - rt->anchorMin.y) * rt->pivot.y) +
                     rt->anchoredPosition.y;
    return {px - rt->pivot.x * w, py - rt->pivot.y * h, w, h};
}

bool BoxesOverlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x + 0.5f < b.xMax() && b.x + 0.5f < a.xMax() && a.y + 0.5f < b.yMax() && b.y + 0.5f < a.yMax();
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The six texts a label carries, whichever of the two kinds carries them.
struct Translations {
    const std::string* texts[6] = {};
    explicit operator bool() const { return texts[0] != nullptr; }
};

template <class Label>
Translations TextsOf(const Label& d) {
    return {{&d.MetinTurkce, &d.MetinIngilizce, &d.MetinAlmanca, &d.MetinItalyanca, &d.MetinFransizca,
             &d.MetinPortekizce}};
}

class SceneTexts : public GameWorld, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Load(GetParam());
        // The level grid's cells are made at run time from their prefab: one goes on the canvas.
        if (std::string(GetParam()) == "Menu") {
            ASSERT_NE(world.Resources().Instantiate("cell", world.FindByPath("Canvas")), nullptr);
        }
    }
    std::vector<engine::Text*> Labels() {
        std::vector<engine::Text*> labels;
        world.VisitObjects([&](SceneObject& o) {
            // The developer's loading showcase is not part of the player's menu.
            if (o.Path().starts_with("Canvas/LoadingDemo")) return;
            for (auto* t : o.GetComponents<engine::Text>()) labels.push_back(t);
        });
        return labels;
    }
    std::vector<engine::TextMesh*> Signs() {
        std::vector<engine::TextMesh*> signs;
        world.VisitObjects([&](SceneObject& o) {
            for (auto* t : o.GetComponents<engine::TextMesh>()) signs.push_back(t);
        });
        return signs;
    }
    // A label the game fills in itself (a level cell's number) carries the word it writes.
    static Translations TranslationOf(engine::Text& label) {
        for (auto* d : label.Owner()->GetComponents<DilSistemim1>())
            if (d->uiTextDosyasi.Get() == &label) return TextsOf(*d);
        for (auto* d : label.Owner()->GetComponents<DilSistemim>())
            if (d->uiTextDosyasi.Get() == &label) return TextsOf(*d);
        return {};
    }
    engine::FontAtlas font;
};

TEST_P(SceneTexts, EveryReadableLabelIsTranslatedAndFitsInEachLanguage) {
    int translated = 0;
    for (engine::Text* label : Labels()) {
        const std::string where = label->Owner()->Path();
        // 24 px at 720p is the smallest a phone held at arm's length reads.
        EXPECT_GE(label->fontSize, 24) << where << ": \"" << label->text << "\" is too small to read";
        const Translations texts = TranslationOf(*label);
        if (!texts) {
            // Filled in by the game (coins, prices, names typed) or the same everywhere.
            EXPECT_TRUE(label->text.empty() || SameInEveryLanguage(label->text) || IsLanguageName(label->text))
                << where << ": \"" << label->text << "\" has no translations";
            continue;
        }
        ++translated;
        // A filled-in label shows its word and a number: "LEVEL 12".
        const bool filledIn = !label->Owner()->GetComponents<DilSistemim>().empty();
        if (filledIn) {
            EXPECT_TRUE(label->text.starts_with(*texts.texts[1])) << where;
        } else {
            EXPECT_EQ(*texts.texts[1], label->text) << where << ": the scene text is the English one";
        }
        const engine::UiVec2 box = SizeOf(*label->Owner());
        const char* const languages[] = {"tr", "en", "de", "it", "fr", "pt"};
        for (int i = 0; i < 6; ++i) {
            const char* language = languages[i];
            const std::string* text = texts.texts[i];
            // A word the game writes alone ("USE" on a shop entry) is measured alone.
            const bool numbered = filledIn && label->text != *texts.texts[1];
            const std::string widest = numbered ? *text + " 20" : *text;
            ASSERT_FALSE(text->empty()) << where << " " << language;
            engine::TextStyle style{float(label->fontSize), label->alignment, label->wrap, label->lineSpacing};
            const engine::TextLayout layout = engine::LayoutText(font, widest, style, box.x, box.y);
            EXPECT_LE(layout.height, box.y + 1) << where << " " << language << ": \"" << widest << "\" needs "
                                                << layout.lines.size() << " lines";
            const std::vector<std::string> lines = layout.LineTexts();
            for (const std::string& word : Words(widest)) {
                const bool whole = std::any_of(lines.begin(), lines.end(),
                                               [&](const std::string& l) { return l.find(word) != std::string::npos; });
                EXPECT_TRUE(whole) << where << " " << language << ": \"" << word << "\" is broken in a "
                                   << box.x << " px box";
            }
        }
    }
    EXPECT_GT(translated, 0) << "the scene's labels carry their translations";
}

// A button's word, coin mark and price sit side by side: each keeps its own room, so a long
// word ("COMPRAR") never runs into the coin. A caption shown instead of another (a button that
// reads "EXIT" in the car and "GET IN" on foot) starts hidden and takes the same place.
TEST_P(SceneTexts, LabelsSideBySideOnAButtonNeverOverlap) {
    world.VisitObjects([&](SceneObject& o) {
        if (!o.GetComponent<engine::Button>()) return;
        const engine::UiVec2 size = SizeOf(o);
        std::vector<std::pair<std::string, engine::UiRect>> labels;
        for (size_t i = 0; i < o.ChildCount(); ++i)
            if (const SceneObject* c = o.Child(i); c->activeSelf() && c->GetComponent<engine::Text>())
                labels.emplace_back(c->Name(), PlaceIn(*c, size));
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(BoxesOverlap(labels[i].second, labels[j].second))
                    << o.Path() << ": " << labels[i].first << " overlaps " << labels[j].first;
    });
}

// A locked level's word stays clear of the level's name and of the star bars it covers.
class LevelCellLayout : public GameWorld {};

TEST_F(LevelCellLayout, LockedSitsClearOfTheNameAndTheStarBars) {
    Load("Menu");
    SceneObject* cell = world.Resources().Instantiate("cell", world.FindByPath("Canvas"));
    ASSERT_NE(cell, nullptr);
    const engine::UiVec2 size = cell->GetComponent<engine::RectTransform>()->sizeDelta;
    const SceneObject* locked = cell->FindChild("Locked");
    ASSERT_NE(locked, nullptr);
    const engine::UiRect lockedBox = PlaceIn(*locked, size);
    const SceneObject* padlock = locked->FindChild("Padlock");
    ASSERT_NE(padlock, nullptr);
    engine::UiRect word = PlaceIn(*padlock, {lockedBox.width, lockedBox.height});
    word.x += lockedBox.x;
    word.y += lockedBox.y;
    for (const char* part : {"Label", "Stars", "StarFiller"}) {
        const SceneObject* o = cell->FindChild(part);
        ASSERT_NE(o, nullptr) << part;
        EXPECT_FALSE(BoxesOverlap(word, PlaceIn(*o, size))) << "LOCKED overlaps " << part;
    }
    EXPECT_GE(word.y, 0);
    EXPECT_LE(word.yMax(), size.y);
}

// The signs over the roads speak the player's language too.
TEST_P(SceneTexts, EverySignIsTranslated) {
    for (engine::TextMesh* sign : Signs()) {
        const std::string where = sign->Owner()->Path();
        const DilSistemim1* found = nullptr;
        for (auto* d : sign->Owner()->GetComponents<DilSistemim1>())
            if (d->textMesh.Get() == sign) found = d;
        if (!found) {
            // Bay numbers and plates are the same everywhere.
            EXPECT_TRUE(sign->text.empty() || SameInEveryLanguage(sign->text)) << where << ": \"" << sign->text
                                                                               << "\" has no translations";
            continue;
        }
        EXPECT_EQ(found->MetinIngilizce, sign->text) << where;
        for (const std::string* text : TextsOf(*found).texts) EXPECT_FALSE(text->empty()) << where;
    }
}

// Every scene a player can reach; the developer's loading showcase "BigScene" is not one.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneTexts,
                         ::testing::Values("FirstScreen", "NameScreen", "Menu", "GameScene", "TestAlani", "LoadScreen",
                                           "LoadScreenPressToContinue", "HighwaySunny", "HighwayNight",
                                           "HighwayRainy"));

} // namespace
