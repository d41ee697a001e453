#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Widgets.h"

// Shows the scene loader's progress on the slider of its own object.
class ProgressBar : public engine::Behaviour {
public:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Slider> slider_;
};
