#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
class Image;
} // namespace engine

// One level of the grid: its label, stars, lock and the "play this next" highlight.
class LevelCell : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> stars;
    engine::Ref<engine::SceneObject> locked;
    engine::Ref<engine::SceneObject> selected;
    engine::Ref<engine::Image> StarFiller;
    int level = 0;

    void SetCell(int level);
    void SetSelected(bool state);
};
