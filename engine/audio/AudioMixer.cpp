/*
 * Turns play, update and stop requests into a stereo stream, split between a main side and a
 * mixing side. The main side keeps live_ as its own view of which voices exist and queues
 * commands; the mixing side applies them to a fixed set of voice slots and hands back the ids that
 * ended. Advance has to run every frame even with a device open, because it refreshes the sources
 * and removes ended ids from live_. The mutex guards the two shared vectors, while volume, pause
 * and sample rate are atomics.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

void DeviceCallback(void* mixer, Uint8* stream, int bytes) {
    // SDL counts in bytes: a stereo float frame takes 8, so a 4096-byte buffer is 512 frames.
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / int(sizeof(float) * AudioMixer::kChannels));
}

// Several loud sounds at once would otherwise clip hard; above the knee the peaks are bent
// smoothly towards full scale, and below it nothing changes.
float SoftClip(float x) {
    constexpr float kKnee = 0.8f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    // An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95. Since tanh does not exceed 1, neither
    // does the result, and its slope of 1 at zero joins the straight part without a kink. copysign
    // restores the sign that fabs removed.
    return std::copysign(kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee)), x);
}

float Finite(float x, float fallback) { return std::isfinite(x) ? x : fallback; }

// Whatever a caller passes, the mixing side must never see a NaN gain or a backwards rate.
VoiceSettings Sanitized(VoiceSettings s) {
    // Finite has to come first: std::max and std::clamp would hand a NaN straight back.
    s.gainLeft = std::max(Finite(s.gainLeft, 0), 0.0f);
    s.gainRight = std::max(Finite(s.gainRight, 0), 0.0f);
    s.pitch = std::clamp(Finite(s.pitch, 1), 0.0f, 8.0f);
    return s;
}

} // namespace

AudioMixer& AudioMixer::Instance() { return World::Current().Service<AudioMixer>(); }

AudioMixer::AudioMixer() : clips_(kPreferredRate) {
    // Both sides keep these buffers' capacity as they swap them, so the audio thread never
    // allocates: at most every voice ends, and as many again start and are refused, per frame.
    finishedShared_.reserve(4 * kMaxVoices);
    finishedLocal_.reserve(4 * kMaxVoices);
    finishedTaken_.reserve(4 * kMaxVoices);
    pending_.reserve(256);
    applying_.reserve(256);
}

AudioMixer::~AudioMixer() {
    // Closed first, so no callback can be using the voices and queues while they are destroyed.
    // Sources and listeners may outlive the mixer, so their pointers to it are cleared next.
    CloseDevice();
    for (AudioSource* source : sources_) source->ForgetMixer();
    for (AudioListener* listener : listeners_) listener->ForgetMixer();
}

bool AudioMixer::OpenDevice(int bufferFrames) {
    if (device_) return true;
    // Started before the output is tried, so the clips are made even when playback turns out to be
    // silent.
    clips_.GenerateBuiltInsInBackground();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no sound output (") + SDL_GetError() + "), playing silently");
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string driverName = driver ? driver : "?";
    if (driverName == "dummy") {
        // It would run our mixing in real time on a thread only to throw the result away, and
        // tie sound timing to the wall clock in runs that are not real time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Log::Info("Audio: the dummy driver has no output, playing silently");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kPreferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = Uint16(std::clamp(bufferFrames, 64, 8192));
    want.callback = &DeviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Any rate the hardware prefers is fine (voices resample anyway); format and channels stay
    // ours, with SDL converting if it must.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        Log::Info(std::string("Audio: no sound output (") + SDL_GetError() + "), playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Stored while the device is still paused, as SDL opens it, so the first callback already
    // renders at the actual rate.
    sampleRate_.store(have.freq);
    device_ = device;
    SDL_PauseAudioDevice(device, 0);
    Log::Info("Audio: " + driverName + " output at " + std::to_string(have.freq) + " Hz, " +
              std::to_string(have.samples) + "-frame buffer");
    return true;
}

void AudioMixer::CloseDevice() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_); // waits for a callback in progress
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Advance takes over playback from here and starts without an old fraction of a frame.
    framesOwed_ = 0;
}

void AudioMixer::SetMasterVolume(float volume) {
    // A volume that is not finite becomes 1 and a negative one becomes 0. There is no upper limit
    // here; SoftClip bends the peaks a larger gain produces.
    masterVolume_.store(std::max(Finite(volume, 1), 0.0f), std::memory_order_relaxed);
}

// Main thread --------------------------------------------------------------------------------

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip || clip->Empty()) return 0;
    // Counts the main side's view, so a voice that has run out keeps its place until TakeFinished
    // removes its id.
    if (live_.size() >= size_t(kMaxVoices)) {
        if (!voiceLimitWarned_) Log::Warning("Audio: " + std::to_string(kMaxVoices) + " voices playing, new sounds are dropped");
        voiceLimitWarned_ = true;
        return 0;
    }
    const VoiceId id = nextId_++;
    // Zero stands for "no voice", so the counter must skip it if it wraps.
    if (nextId_ == 0) nextId_ = 1;
    const VoiceSettings clean = Sanitized(settings);
    // Recorded before posting, so IsActive is true as soon as Play returns, although the mixing
    // side has not seen the voice yet.
    live_.emplace(id, clean);
    Post({Command::Kind::Play, id, clean, std::move(clip)});
    return id;
}

void AudioMixer::Update(VoiceId id, const VoiceSettings& settings) {
    auto it = live_.find(id);
    if (it == live_.end()) return;
    const VoiceSettings clean = Sanitized(settings);
    if (it->second == clean) return; // most sources change nothing most frames
    it->second = clean;
    Post({Command::Kind::Update, id, clean, nullptr});
}

void AudioMixer::Stop(VoiceId id) {
    // Erasing first makes IsActive false at once and a repeated Stop harmless. The voice itself is
    // told when the mixing side takes the queue.
    if (live_.erase(id) == 0) return;
    if (live_.size() < size_t(kMaxVoices)) voiceLimitWarned_ = false;
    Post({Command::Kind::Stop, id, {}, nullptr});
}

void AudioMixer::Post(Command command) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(command));
}

void AudioMixer::AddListener(AudioListener& listener) {
    // Keeps one entry per listener: adding one again moves it to the back, the place Listener()
    // reads.
    RemoveListener(listener);
    listeners_.push_back(&listener);
    if (listeners_.size() > 1) {
        Log::Warning("Audio: " + std::to_string(listeners_.size()) + " audio listeners are active; '" +
                     listener.Owner()->Path() + "' is the one heard");
    }
}

void AudioMixer::RemoveListener(AudioListener& listener) {
    std::erase(listeners_, &listener);
}

ListenerPose AudioMixer::CurrentListenerPose() const {
    const AudioListener* listener = Listener();
    if (!listener) return {};
    const SceneObject& at = *listener->Owner();
    return {true, at.WorldPosition(), at.Right()};
}

void AudioMixer::Track(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioMixer::Untrack(AudioSource& source) { std::erase(sources_, &source); }

void AudioMixer::Advance(double seconds) {
    // Comes before rendering, so without a device this frame's positions and settings are already
    // queued when Render takes the commands.
    RefreshSources();
    if (!HasDevice()) {
        // Written as a negation so that NaN also becomes 0.
        if (!(seconds > 0)) seconds = 0;
        framesOwed_ += seconds * SampleRate();
        // Only whole frames can be rendered, so the fraction is carried over. At 48000 Hz, steps
        // of 0.0011 s are 52.8 frames each: the first renders 52 and keeps 0.8, the second has
        // 53.6, renders 53 and keeps 0.6.
        const double whole = std::floor(framesOwed_);
        framesOwed_ -= whole;
        // Called even for zero frames, since Render also applies queued commands.
        Render(nullptr, size_t(whole));
    }
    TakeFinished();
}

void AudioMixer::RefreshSources() {
    const ListenerPose pose = CurrentListenerPose();
    // A source whose voices have all ended drops out here (refreshing never touches this list).
    for (size_t i = 0; i < sources_.size();) {
        if (sources_[i]->RefreshVoices(pose)) ++i;
        else sources_.erase(sources_.begin() + std::ptrdiff_t(i));
    }
}

void AudioMixer::TakeFinished() {
    {
        std::lock_guard lock(mutex_);
        // finishedTaken_ is empty between calls, so the mixing side gets back an empty buffer and
        // the lock covers just the exchange.
        std::swap(finishedShared_, finishedTaken_);
    }
    // Ids that Stop already removed can come back here too; erasing them again does nothing.
    for (VoiceId id : finishedTaken_) live_.erase(id);
    if (!finishedTaken_.empty() && live_.size() < size_t(kMaxVoices)) voiceLimitWarned_ = false;
    finishedTaken_.clear();
}

// Mixing side --------------------------------------------------------------------------------

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // With no voice in use nothing else writes to the buffer before the master gain, so it must
    // start as silence.
    std::fill_n(out, size_t(frames) * kChannels, 0.0f);
    const float want = MasterVolume();
    if (want != masterWant_) {
        masterWant_ = want;
        if (busWasSilent_) {
            masterGain_ = want; // nothing is sounding, so there is nothing to ramp
            masterRamp_ = 0;
        } else {
            // A new target in mid-ramp starts from the gain reached so far, so the level does not
            // jump. Going from 1 to 0.5 adds -0.5 / kFadeFrames per frame.
            masterStep_ = (want - masterGain_) / kFadeFrames;
            masterRamp_ = kFadeFrames;
        }
    }
    Render(out, size_t(frames));
    for (int i = 0; i < frames; ++i) {
        if (masterRamp_ > 0) {
            masterGain_ += masterStep_;
            // Lands exactly on the target, dropping the rounding error of the repeated additions.
            if (--masterRamp_ == 0) masterGain_ = masterWant_;
        }
        // Gain is applied before clipping, so a lower volume also brings peaks under the knee: 1.2
        // at gain 0.5 becomes 0.6 and passes unbent.
        out[2 * i] = SoftClip(out[2 * i] * masterGain_);
        out[2 * i + 1] = SoftClip(out[2 * i + 1] * masterGain_);
    }
}

void AudioMixer::Render(float* out, size_t frames) {
    TakeCommands();
    const bool listenerPaused = Paused();
    const int rate = SampleRate();
    bool anyInUse = false;
    for (AudioVoice& voice : voices_) {
        if (!voice.InUse()) continue;
        voice.Prepare(listenerPaused);
        if (voice.Render(out, frames, rate)) {
            anyInUse = true;
        } else {
            // The id must be read before Release gives up the slot.
            finishedLocal_.push_back(voice.Id());
            voice.Release();
        }
    }
    busWasSilent_ = !anyInUse;
    PublishFinished();
}

void AudioMixer::TakeCommands() {
    {
        std::unique_lock lock(mutex_, std::try_to_lock);
        if (!lock.owns_lock()) return; // the main thread is posting; these wait one buffer
        std::swap(pending_, applying_);
    }
    const bool listenerPaused = Paused();
    for (Command& command : applying_) Apply(command, listenerPaused);
    applying_.clear();
}

void AudioMixer::Apply(Command& command, bool listenerPaused) {
    auto find = [&](VoiceId id) -> AudioVoice* {
        for (AudioVoice& v : voices_)
            if (v.Id() == id) return &v;
        return nullptr;
    };
    switch (command.kind) {
    case Command::Kind::Play:
        // find(0) looks for a free slot. Stop removes a voice from live_ before its slot is
        // released, so Play can be accepted on the main side and still find no slot here.
        // Reporting the id as ended then lets live_ drop it.
        if (AudioVoice* slot = find(0)) slot->Start(command.id, std::move(command.clip), command.settings, listenerPaused);
        else finishedLocal_.push_back(command.id);
        break;
    case Command::Kind::Update:
        // The voice may have ended while the command was queued; the update is then dropped.
        if (AudioVoice* voice = find(command.id)) voice->Apply(command.settings);
        break;
    case Command::Kind::Stop:
        if (AudioVoice* voice = find(command.id)) voice->Stop();
        break;
    }
}

void AudioMixer::PublishFinished() {
    if (finishedLocal_.empty()) return;
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return; // told next buffer instead
    // Appended rather than swapped, because the main thread may not have collected the ids of
    // earlier buffers yet.
    finishedShared_.insert(finishedShared_.end(), finishedLocal_.begin(), finishedLocal_.end());
    finishedLocal_.clear();
}

} // namespace engine
