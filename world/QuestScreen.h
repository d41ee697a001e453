#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}

// The panel free ride's quest zones open: a career level played as a quest (PLAY QUEST) or the
// drag race (PLAY DRAG), with its title and reward. The zones fill it in as the car drives in.
class QuestScreen : public engine::Behaviour {
public:
    int GameplayType = 0; // the career the quest plays: 0 mega ramp, 1 parking
    engine::Ref<engine::Text> GameTypeTxt;
    engine::Ref<engine::SceneObject> RewardObj;
    engine::Ref<engine::SceneObject> PlayQuestBtn;
    engine::Ref<engine::SceneObject> PlayDragBtn;
    engine::Ref<engine::SceneObject> DragStartPoint;

    // Plays the career level after the last one finished in `GameplayType`.
    void LoadQuest();
    // Puts this player's car on the drag strip's start, in one of three places side by side,
    // 10 m up so it drops onto the strip.
    void GoToDrag();
    void unfreeze() {}

    // Sets the title to `english`, or to its words in the chosen language when the title label
    // carries them (one DilSistemim per title it can show).
    void ShowTitle(const std::string& english);
    // Offsets along the world's x axis the drag start draws from.
    static constexpr float kDragOffsets[3] = {-5.0f, 0.0f, 5.0f};
};
