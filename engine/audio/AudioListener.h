#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class AudioMixer;

// The ears of the game, usually on the camera: 3D sounds are attenuated by their distance to
// this object and panned by which side of it they are on. One is heard at a time; if several
// are active the most recently activated wins, and a warning says so.
class AudioListener : public Behaviour {
public:
    ~AudioListener() override;

    // Everything is silenced and held while paused, apart from sources marked
    // ignoreListenerPause. The game's pause menu uses this.
    static void SetPause(bool paused);
    static bool IsPaused();
    // The master volume, 0..1.
    static void SetVolume(float volume);
    static float Volume();

    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class AudioMixer;
    void ForgetMixer() { mixer_ = nullptr; }
    AudioMixer* mixer_ = nullptr; // set while registered
};

} // namespace engine
