#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

// The name screen: shows the stored player name and keeps the one typed. It opens on every
// launch, so the field starts with the stored name: continuing without typing keeps it.
class Isim : public engine::Behaviour {
public:
    engine::Ref<engine::Text> IsimGoster;
    engine::Ref<engine::InputField> IsimVarible;

    void OnFirstFrame() override;
    void IsimOnayla();
};
