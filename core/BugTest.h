#pragma once
#include "core/Component.h"
#include "core/SceneObject.h"

// A debugging aid: two buttons that hide and show a car.
class BugTest : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> araba;

    void arabakapat();
    void arabaac();
};
