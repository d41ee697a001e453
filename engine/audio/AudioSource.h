#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioRolloff.h"
#include "engine/audio/AudioSpatializer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioMixer;

// Plays a named clip from its object: as a plain 2D sound, or placed in the world
// (spatialBlend 1) so that it fades with distance from the AudioListener and pans to its side.
// Volume, pitch, loop and placement changes are followed every frame. Deactivating, disabling
// or destroying the source stops everything it plays.
class AudioSource : public Behaviour {
public:
    std::string clip;
    float volume = 1; // 0..1
    float pitch = 1;  // playback rate: 2 is an octave up and twice as fast; 0 holds
    bool loop = false;
    bool playOnAwake = false; // plays whenever the source becomes active
    float spatialBlend = 0;   // 0 plays as 2D, 1 fully placed in the world
    float minDistance = 1;    // metres; full volume inside
    float maxDistance = 500;  // metres; see AudioRolloff for what happens beyond
    AudioRolloff rolloff = AudioRolloff::Inverse;
    bool mute = false;                // silent, but keeps playing on
    bool ignoreListenerPause = false; // for sounds of the pause menu itself

    bool UsesFrameHooks() const override { return false; } // the mixer plays it, no frame hook of its own
    ~AudioSource() override;

    // Starts the clip from the beginning (restarting it if it plays), and resumes a paused
    // source. Warns and does nothing if the source is not active or the clip is unknown.
    void Play();
    // Plays another clip once, over whatever this source plays, with its placement and pitch
    // and its volume times `volumeScale`. Stop() and Pause() apply to it too; on a paused
    // source it waits for UnPause().
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    // The clip or a one-shot is sounding (a paused source is not playing; the listener's pause
    // does not change this).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class AudioMixer;
    friend struct AudioSourceReflection;
    struct OneShot {
        VoiceId id;
        float volumeScale;
    };

    void PlayOneShotAtFullVolume(const std::string& clipName) { PlayOneShot(clipName, 1); }
    AudioMixer& Mixer();
    VoiceSettings SettingsFor(float volumeScale, bool looping, const ListenerPose& listener) const;
    void PushSettings();
    bool HasVoices() const { return voice_ != 0 || !oneShots_.empty(); }
    // Follows this frame's fields and placement; false once nothing of this source plays.
    bool RefreshVoices(const ListenerPose& listener);
    void ForgetMixer();

    AudioMixer* mixer_ = nullptr;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
};

} // namespace engine
