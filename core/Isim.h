#pragma once
#include "core/Component.h"
#include "ui/InputField.h"
#include "ui/Text.h"

// The name screen: shows the stored player name and keeps the one typed.
class Isim : public engine::Behaviour {
public:
    engine::Ref<engine::Text> IsimGoster;
    engine::Ref<engine::InputField> IsimVarible;

    void OnFirstFrame() override;
    void IsimOnayla();
};
