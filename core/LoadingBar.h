#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Widgets.h"

// Loads a scene by build index in the background and shows its progress on a slider.
class LoadingBar : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> progressBar;

    void Load(int buildIndex);

private:
    engine::TimedSequence LoadAsynchronously(int buildIndex);
};
