#pragma once
#include "engine/core/World.h"

namespace engine {

// What the game asks of the picture: a quality level (0 low .. 2 high) and a frame-rate cap.
// The front-end applies changes before it draws the next frame; headless runs just keep them.
class QualitySettings : public WorldService {
public:
    static QualitySettings& Instance() { return World::Current().Service<QualitySettings>(); }

    void SetQualityLevel(int level, bool applyExpensiveChanges = true) {
        level_ = level < 0 ? 0 : (level > 2 ? 2 : level);
        applyExpensive_ = applyExpensiveChanges;
        ++version_;
    }
    int QualityLevel() const { return level_; }
    bool ApplyExpensiveChanges() const { return applyExpensive_; }

    // Frames per second; 0 or less leaves the pace to the display.
    void SetTargetFrameRate(int framesPerSecond) {
        targetFrameRate_ = framesPerSecond;
        ++version_;
    }
    int TargetFrameRate() const { return targetFrameRate_; }

    // Moves on with every change, so the front-end applies each one once.
    unsigned Version() const { return version_; }

private:
    int level_ = 1;
    bool applyExpensive_ = true;
    int targetFrameRate_ = 60;
    unsigned version_ = 1;
};

} // namespace engine
