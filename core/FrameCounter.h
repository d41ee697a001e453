#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

// The frame counter: shows the frames drawn per second of real time, refreshed a few times a
// second so the number stays readable.
class FrameCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label; // the object's own text when unset
    float refreshSeconds = 0.5f;

    void OnActivated() override;
    void OnFrame() override;

    // The rate shown last, frames per second.
    int ShownRate() const { return shownRate_; }

private:
    int frames_ = 0;
    double elapsedSeconds_ = 0;
    int shownRate_ = 0;
};
