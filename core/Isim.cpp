#include "core/Isim.h"

#include "core/GameContext.h"
#include "core/PlayerText.h"
#include "core/PrefsKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

void Isim::OnFirstFrame() {
    const engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    const std::string stored = prefs.GetString(Keys::oyuncuadi);
    if (engine::Text* label = IsimGoster.Get()) label->text = PlayerText::ForDisplay(stored);
    else engine::Log::Error("Isim on '" + Owner()->Path() + "': IsimGoster is not set");
    // The field holds the name exactly as stored (not the cleaned display form), so an
    // untouched CONTINUE stores the very same text again. With no name yet the field keeps
    // whatever the scene gave it.
    if (engine::InputField* input = IsimVarible.Get()) {
        if (prefs.HasKey(Keys::oyuncuadi)) input->SetText(stored);
    } else {
        engine::Log::Error("Isim on '" + Owner()->Path() + "': IsimVarible is not set");
    }
}

// The name is taken as typed, blank or not; only its display is cleaned.
void Isim::IsimOnayla() {
    engine::InputField* input = IsimVarible.Get();
    if (!input) {
        engine::Log::Error("Isim on '" + Owner()->Path() + "': IsimVarible is not set");
        return;
    }
    engine::PrefsStore::Instance().SetString(Keys::oyuncuadi, input->text);
    SceneRouting::LoadImmediately(SceneNames::Menu);
}

REFLECT_TYPE(Isim) {
    FIELD(IsimGoster);
    FIELD(IsimVarible);
    METHOD(IsimOnayla);
}
