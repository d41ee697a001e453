#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The garage's spoiler preview: six spoilers, one shown, the choice kept under "spoiler".
class Spoiler : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> Ruzgarlik1;
    engine::Ref<engine::SceneObject> Ruzgarlik2;
    engine::Ref<engine::SceneObject> Ruzgarlik3;
    engine::Ref<engine::SceneObject> Ruzgarlik4;
    engine::Ref<engine::SceneObject> Ruzgarlik5;
    engine::Ref<engine::SceneObject> Ruzgarlik6;

    void OnFrame() override;
    void spoiler1() { Choose(1); }
    void spoiler2() { Choose(2); }
    void spoiler3() { Choose(3); }
    void spoiler4() { Choose(4); }
    void spoiler5() { Choose(5); }
    void spoiler6() { Choose(6); }

private:
    void Choose(int number);
    // Shows only spoiler 1 to 6; any other number leaves them all as they are.
    void ShowOnly(int number);
};
