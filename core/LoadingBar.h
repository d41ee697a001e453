#pragma once
#include "core/Component.h"
#include "ui/Widgets.h"

// Loads a scene by build index in the background and shows its progress on a slider.
class LoadingBar : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> progressBar;

    void Load(int buildIndex);

private:
    engine::TimedSequence LoadAsynchronously(int buildIndex);
};
