#include "core/FrameCounter.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Counting starts afresh on each showing, so a counter that was hidden does not average in the
// time it was away.
void FrameCounter::OnActivated() {
    if (!label) label = Owner()->GetComponent<engine::Text>();
    if (!label) engine::Log::Error("FrameCounter on '" + Owner()->Path() + "': no text to show the rate on");
    frames_ = 0;
    elapsedSeconds_ = 0;
}

void FrameCounter::OnFrame() {
    // Real time, so a paused game still shows how fast it draws.
    elapsedSeconds_ += engine::World::Current().time().unscaledDeltaTime;
    ++frames_;
    if (elapsedSeconds_ < refreshSeconds || elapsedSeconds_ <= 0) return;
    shownRate_ = int(std::lround(frames_ / elapsedSeconds_));
    if (engine::Text* text = label.Get()) text->text = std::to_string(shownRate_) + " FPS";
    frames_ = 0;
    elapsedSeconds_ = 0;
}

REFLECT_TYPE(FrameCounter) {
    FIELD(label);
    FIELD(refreshSeconds);
}
