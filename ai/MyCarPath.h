#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

// A path of points: every object below it, in hierarchy order. Only the editor drew it; the game
// keeps the list for whoever wants it.
class MyCarPath : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> nodes;
    engine::Color lineColor{1, 1, 1, 1};

    void OnCreated() override;
};
