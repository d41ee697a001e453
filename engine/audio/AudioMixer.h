#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSpatializer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/World.h"

namespace engine {

class AudioListener;
class AudioSource;

// Mixes every playing sound into one stereo float stream.
//
// With a device open, SDL's audio thread calls Mix() and the main thread only posts commands:
// a short lock to append to a queue, which the audio thread swaps out at the start of each
// buffer without ever waiting for it (it tries the lock and picks the queue up next buffer if
// the main thread holds it). Voices that end come back the same way and are taken in by
// Advance(), so whether a sound is playing changes once per frame, between frames.
//
// Without a device (headless, CI, or no sound hardware) Advance() moves playback on itself,
// so sounds start, end and loop exactly as they would if heard.
class AudioMixer : public WorldService {
public:
    static constexpr int kChannels = 2;
    static constexpr int kPreferredRate = 48000;
    static constexpr int kMaxVoices = 64;
    static constexpr int kFadeFrames = AudioVoice::kFadeFrames;

    static AudioMixer& Instance();

    AudioMixer();
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the default output and starts mixing on SDL's audio thread; also starts making
    // every built-in clip on a worker, so none is synthesised mid-game and the first frame
    // does not wait for them. On failure (no hardware, or the dummy driver, which discards
    // what it is given) logs one info line and stays silent.
    bool OpenDevice(int bufferFrames = 512);
    void CloseDevice();
    bool HasDevice() const { return device_ != 0; }
    int SampleRate() const { return sampleRate_.load(std::memory_order_relaxed); }

    // Main thread, once per frame with the real (unscaled) seconds that passed: follows moving
    // sources and the listener, plays silently when there is no device, and takes in the
    // voices that ended. Advance(0) only does the bookkeeping.
    void Advance(double seconds);

    // Writes `frames` interleaved stereo frames. Called by the device; call it directly only
    // while no device is open.
    void Mix(float* out, int frames);

    // Scales everything; applied smoothly.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_.load(std::memory_order_relaxed); }
    // Silences and holds every voice not marked ignoreListenerPause.
    void SetPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
    bool Paused() const { return paused_.load(std::memory_order_relaxed); }

    ClipLibrary& Clips() { return clips_; }

    // Voices, for sounds that do not come from an AudioSource. Play returns 0 when the clip is
    // null or empty, or kMaxVoices are already playing.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void Update(VoiceId id, const VoiceSettings& settings);
    void Stop(VoiceId id);
    bool IsActive(VoiceId id) const { return live_.count(id) > 0; }
    size_t ActiveVoiceCount() const { return live_.size(); }

    // The most recently activated listener is the one heard.
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    AudioListener* Listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }
    ListenerPose CurrentListenerPose() const;

    // Sources with voices, followed each Advance.
    void Track(AudioSource& source);
    void Untrack(AudioSource& source);

private:
    struct Command {
        enum class Kind : uint8_t { Play, Update, Stop };
        Kind kind;
        VoiceId id;
        VoiceSettings settings;
        std::shared_ptr<const AudioClip> clip;
    };

    void Post(Command command);
    void RefreshSources();
    void TakeFinished();
    // The mixing side: whichever thread mixes (the device's, or the main one without a device).
    void Render(float* out, size_t frames);
    void TakeCommands();
    void Apply(Command& command, bool listenerPaused);
    void PublishFinished();

    ClipLibrary clips_;
    uint32_t device_ = 0;
    std::atomic<int> sampleRate_{kPreferredRate};
    std::atomic<float> masterVolume_{1};
    std::atomic<bool> paused_{false};

    // Main thread.
    std::unordered_map<VoiceId, VoiceSettings> live_; // what each voice was last told
    VoiceId nextId_ = 1;
    bool voiceLimitWarned_ = false;
    double framesOwed_ = 0;
    std::vector<AudioListener*> listeners_;
    std::vector<AudioSource*> sources_;
    std::vector<VoiceId> finishedTaken_;

    // Shared, under mutex_.
    std::mutex mutex_;
    std::vector<Command> pending_;
    std::vector<VoiceId> finishedShared_;

    // Mixing side.
    std::vector<Command> applying_;
    std::vector<VoiceId> finishedLocal_;
    std::array<AudioVoice, kMaxVoices> voices_;
    float masterGain_ = 1, masterWant_ = 1, masterStep_ = 0;
    int masterRamp_ = 0;
    bool busWasSilent_ = true;
};

} // namespace engine
