#pragma once
#include <random>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

// The licence plate: asked for once, stored as typed, and shown on the plates and as the
// player's name (cleaned for display, as other players see it online).
class Plaka : public engine::Behaviour {
public:
    engine::Ref<engine::Text> PlakaGoster;  // optional
    engine::Ref<engine::Text> PlakaGoster2; // optional
    engine::Ref<engine::Text> PlayerName;   // optional
    engine::Ref<engine::InputField> PlakaVarible;
    engine::Ref<engine::SceneObject> PlakaPopup;

    void OnFirstFrame() override;
    void ApplyName();
    void PlakaOnayla();

private:
    std::mt19937 random_{std::random_device{}()};
};
