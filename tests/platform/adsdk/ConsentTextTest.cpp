/*
 * Checks the consent form's texts by laying each one out in the box it gets on the form. The form
 * is instantiated from the game's resources and its text components are gathered by walking the
 * world. Each one is then asked for its wording in language after language, and the result is
 * measured in the style of its own label.
 */
#include "engine/ui/FontAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "platform/adsdk/ConsentText.h"
#include "tests/GameWorld.h"

namespace {

class ConsentTexts : public GameWorld {};

// The form speaks each of its six languages, English for any other, and every label fits its
// box in each of them.
TEST_F(ConsentTexts, EachLanguageFitsTheForm) {
    // The walk below covers the whole world, so the count of four also relies on no other object
    // there carrying such a text.
    engine::SceneObject* form = world.Resources().Instantiate("ConsentForm");
    ASSERT_NE(form, nullptr);
    std::vector<platform::ads::ConsentText*> texts;
    world.VisitObjects([&](engine::SceneObject& o) {
        if (auto* t = o.GetComponent<platform::ads::ConsentText>()) texts.push_back(t);
    });
    ASSERT_EQ(texts.size(), 4u) << "title, text and the two buttons";
    engine::FontAtlas font;
    for (platform::ads::ConsentText* text : texts) {
        EXPECT_EQ(text->TextFor("ja"), text->en);
        const engine::SceneObject* o = text->Owner();
        // Anchors that are apart in x mark a stretched label, whose sizeDelta is added to its
        // parent's size: a parent 300 wide and a delta of -20 give 280. Otherwise sizeDelta is the
        // size itself.
        const auto* rect = o->GetComponent<engine::RectTransform>();
        // A button's label fills its button, less its inset.
        const engine::UiVec2 box = rect->anchorMax.x > rect->anchorMin.x
                                       ? engine::UiVec2{o->Parent()->GetComponent<engine::RectTransform>()->sizeDelta.x +
                                                            rect->sizeDelta.x,
                                                        o->Parent()->GetComponent<engine::RectTransform>()->sizeDelta.y +
                                                            rect->sizeDelta.y}
                                       : rect->sizeDelta;
        const engine::Text* label = text->label.Get();
        ASSERT_NE(label, nullptr);
        for (const char* language : {"en", "tr", "de", "it", "fr", "pt"}) {
            const std::string& shown = text->TextFor(language);
            EXPECT_FALSE(shown.empty()) << o->Path() << " " << language;
            // A missing translation that fell back to English would fit the box unnoticed, so the
            // wording must differ as well.
            if (std::string(language) != "en") {
                EXPECT_NE(shown, text->en) << o->Path() << " " << language;
            }
            engine::TextStyle style{float(label->fontSize), label->alignment, label->wrap, label->lineSpacing};
            const engine::TextLayout layout = engine::LayoutText(font, shown, style, box.x, box.y);
            // One unit of slack is allowed in each direction.
            EXPECT_LE(layout.height, box.y + 1) << o->Path() << " " << language;
            EXPECT_LE(layout.width, box.x + 1) << o->Path() << " " << language;
        }
    }
}

} // namespace
