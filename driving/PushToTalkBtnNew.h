#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The online HUD's push-to-talk button. The game has no voice chat: the button shows only
// online and its press and release switch nothing.
class PushToTalkBtnNew : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> pushtotalkBtn;

    void TalkOn() {}
    void TalkOff() {}

    void OnFirstFrame() override;
};
