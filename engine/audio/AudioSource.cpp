/*
 * Plays clips for a scene object: one main voice that Play replaces, plus any number of
 * overlapping one-shots within the mixer's limit. The source holds just voice ids and asks the
 * mixer whether they are still active. Starting a voice puts the source on the mixer's list, and
 * each Advance then calls RefreshVoices to send the current gains, pitch and pause state, until no
 * voice is left. Changed fields therefore reach a playing sound at the next refresh.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

AudioSource::~AudioSource() {
    // Normally deactivation has stopped everything by now; this covers being torn down without.
    if (mixer_ && HasVoices()) Stop();
}

AudioMixer& AudioSource::Mixer() {
    if (!mixer_) mixer_ = &AudioMixer::Instance();
    return *mixer_;
}

void AudioSource::ForgetMixer() {
    mixer_ = nullptr;
    // Ids are meaningful only to the mixer that issued them, so they are dropped along with it.
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::Play() {
    if (!IsLive()) {
        Log::Warning("AudioSource on '" + Owner()->Path() + "' cannot play while inactive or disabled");
        return;
    }
    AudioMixer& mixer = Mixer();
    if (voice_) mixer.Stop(voice_);
    voice_ = 0;
    const bool wasPaused = paused_;
    // Must be cleared before SettingsFor, which copies it into the new voice; otherwise the sound
    // would start held.
    paused_ = false;
    if (wasPaused) PushSettings(); // one-shots held by the pause carry on
    auto found = mixer.Clips().Find(clip);
    if (!found) {
        Log::Warning("AudioSource on '" + Owner()->Path() + "': no clip named '" + clip + "'");
        return;
    }
    voice_ = mixer.Play(std::move(found), SettingsFor(1, loop, mixer.CurrentListenerPose()));
    // Zero means the mixer refused, because the clip is empty or its voice limit is reached.
    if (voice_) mixer.Track(*this);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!IsLive()) {
        Log::Warning("AudioSource on '" + Owner()->Path() + "' cannot play while inactive or disabled");
        return;
    }
    AudioMixer& mixer = Mixer();
    auto found = mixer.Clips().Find(clipName);
    if (!found) {
        Log::Warning("AudioSource on '" + Owner()->Path() + "': no clip named '" + clipName + "'");
        return;
    }
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
    // Takes on paused_ as it stands, so a one-shot started during a pause is held until UnPause or
    // Play.
    const VoiceId id = mixer.Play(std::move(found), SettingsFor(scale, false, mixer.CurrentListenerPose()));
    if (!id) return;
    // The scale is kept because every refresh works the gains out again and needs it.
    oneShots_.push_back({id, scale});
    mixer.Track(*this);
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    PushSettings();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    PushSettings();
}

void AudioSource::Stop() {
    paused_ = false;
    if (!mixer_) return;
    if (voice_) mixer_->Stop(voice_);
    for (const OneShot& shot : oneShots_) mixer_->Stop(shot.id);
    voice_ = 0;
    oneShots_.clear();
    mixer_->Untrack(*this);
}

bool AudioSource::isPlaying() const {
    if (!mixer_ || paused_) return false;
    // The mixer drops ended voices in Advance, so a sound that runs out between frames still
    // counts as playing until then.
    if (voice_ && mixer_->IsActive(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return mixer_->IsActive(s.id); });
}

void AudioSource::OnActivated() {
    if (playOnAwake) Play();
}

void AudioSource::OnDeactivated() { Stop(); }

VoiceSettings AudioSource::SettingsFor(float volumeScale, bool looping, const ListenerPose& listener) const {
    // The volume is limited to 1 but the scale is not: volume 0.5 with scale 3 gives a level of
    // 1.5.
    const float level = mute || !std::isfinite(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * volumeScale;
    const SpatialSettings placement{spatialBlend, minDistance, maxDistance, rolloff};
    const StereoGains gains = AudioSpatializer::Gains(placement, Owner()->WorldPosition(), listener);
    VoiceSettings s;
    s.gainLeft = level * gains.left;
    s.gainRight = level * gains.right;
    s.pitch = std::isfinite(pitch) ? std::max(pitch, 0.0f) : 1.0f;
    s.loop = looping;
    s.paused = paused_;
    s.ignoreListenerPause = ignoreListenerPause;
    return s;
}

void AudioSource::PushSettings() {
    if (mixer_) RefreshVoices(mixer_->CurrentListenerPose());
}

bool AudioSource::RefreshVoices(const ListenerPose& listener) {
    if (!mixer_) return false;
    // Ended ids go first, so the result tells the mixer whether this source still needs following.
    if (voice_ && !mixer_->IsActive(voice_)) voice_ = 0;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer_->IsActive(s.id); });
    if (voice_) mixer_->Update(voice_, SettingsFor(1, loop, listener));
    for (const OneShot& shot : oneShots_) mixer_->Update(shot.id, SettingsFor(shot.volumeScale, false, listener));
    return HasVoices();
}

struct AudioSourceReflection {
    // Reflection exposes the full-volume variant under the name PlayOneShot.
    static void OneShot(TypeBuilder<AudioSource>& t) { t.Method("PlayOneShot", &AudioSource::PlayOneShotAtFullVolume); }
};

REFLECT_TYPE(AudioSource) {
    FIELD(clip);
    FIELD(volume);
    FIELD(pitch);
    FIELD(loop);
    FIELD(playOnAwake);
    FIELD(spatialBlend);
    FIELD(minDistance);
    FIELD(maxDistance);
    FIELD(rolloff);
    FIELD(mute);
    FIELD(ignoreListenerPause);
    METHOD(Play);
    METHOD(Pause);
    METHOD(UnPause);
    METHOD(Stop);
    AudioSourceReflection::OneShot(t);
}

} // namespace engine
