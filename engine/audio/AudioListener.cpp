/*
 * Registers the listener with the mixer while it is active, and passes the static pause and volume
 * calls on to the current mixer.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

AudioListener::~AudioListener() {
    // Null if this was never activated, is already deactivated, or the mixer was destroyed first
    // and called ForgetMixer.
    if (mixer_) mixer_->RemoveListener(*this);
}

void AudioListener::SetPause(bool paused) { AudioMixer::Instance().SetPaused(paused); }
bool AudioListener::IsPaused() { return AudioMixer::Instance().Paused(); }
void AudioListener::SetVolume(float volume) { AudioMixer::Instance().SetMasterVolume(volume); }
float AudioListener::Volume() { return AudioMixer::Instance().MasterVolume(); }

void AudioListener::OnActivated() {
    mixer_ = &AudioMixer::Instance();
    mixer_->AddListener(*this);
}

void AudioListener::OnDeactivated() {
    if (mixer_) mixer_->RemoveListener(*this);
    mixer_ = nullptr;
}

REFLECT_TYPE(AudioListener) {}

} // namespace engine
