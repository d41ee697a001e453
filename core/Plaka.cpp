/*
 * Asks for a plate while the store holds none, then writes the answer to the store and shows it,
 * cleaned for display, on up to three labels. The labels are filled from the store, so a new plate
 * has to be saved before ApplyName runs.
 */
#include "core/Plaka.h"

#include "core/PlayerText.h"
#include "core/PrefsKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

void Plaka::OnFirstFrame() {
    if (!engine::PrefsStore::Instance().HasKey(Keys::plaka))
        if (engine::SceneObject* popup = PlakaPopup.Get()) popup->SetActive(true);
    ApplyName();
}

void Plaka::ApplyName() {
    const std::string shown = PlayerText::ForDisplay(engine::PrefsStore::Instance().GetString(Keys::plaka));
    for (const engine::Ref<engine::Text>& label : {PlakaGoster, PlakaGoster2, PlayerName})
        if (engine::Text* text = label.Get()) text->text = shown;
}

// A missing input field is logged and then treated as an empty plate, so a made-up one such as
// Player4071 is still stored and the popup stays away at the next start.
void Plaka::PlakaOnayla() {
    engine::InputField* input = PlakaVarible.Get();
    if (!input) engine::Log::Error("Plaka on '" + Owner()->Path() + "': PlakaVarible is not set");
    std::string plate = input ? input->text : std::string();
    // Only a plate left empty (or a lone blank) gets a made-up one; anything else is the
    // player's choice, kept exactly.
    if (plate.empty() || plate == " ")
        plate = "Player" + std::to_string(std::uniform_int_distribution<int>(0, 99999)(random_));
    engine::PrefsStore::Instance().SetString(Keys::plaka, plate);
    ApplyName();
    if (engine::SceneObject* popup = PlakaPopup.Get()) popup->SetActive(false);
}

REFLECT_TYPE(Plaka) {
    FIELD(PlakaGoster);
    FIELD(PlakaGoster2);
    FIELD(PlayerName);
    FIELD(PlakaVarible);
    FIELD(PlakaPopup);
    METHOD(ApplyName);
    METHOD(PlakaOnayla);
}
