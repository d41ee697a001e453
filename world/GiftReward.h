#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// A gift box in the city: this player's car driving into it pays 200 coins, shows the gift
// panel and takes the box away. A gift pays once per load of the scene: its zone stays where the
// box was, and driving back through an empty spot pays nothing.
class GiftReward : public engine::Behaviour {
public:
    static constexpr int kReward = 200;

    engine::Ref<engine::SceneObject> GiftUi;
    engine::Ref<engine::SceneObject> MysteryBox;

    void OnZoneEnter(engine::Collider& other) override;

private:
    bool paid_ = false;
};
