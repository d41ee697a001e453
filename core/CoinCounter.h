#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

// The coins on the driving HUD: the wallet's balance, shown as it changes (a gift box, a
// caught thief, a speed camera's fine).
class CoinCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;

    void OnFrame() override;

private:
    int shown_ = -1;
};
