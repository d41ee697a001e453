#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

// The names of everyone in the online room, one a line, kept up to date as players come and go.
class RoomPlayerList : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;

    void OnFrame() override;
};
