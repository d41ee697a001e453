#include "Isim.h"

#include "GameContext.h"
#include "PlayerText.h"
#include "PrefsKeys.h"
#include "log/Log.h"
#include "prefs/PrefsStore.h"
#include "reflect/TypeRegistry.h"

void Isim::OnFirstFrame() {
    if (engine::Text* label = IsimGoster.Get())
        label->text = PlayerText::ForDisplay(engine::PrefsStore::Instance().GetString(Keys::oyuncuadi));
    else engine::Log::Error("Isim on '" + Owner()->Path() + "': IsimGoster is not set");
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
