#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays a controller's clips on the child objects of its object. Each layer runs a state
// machine: a state plays its motion at its speed; transitions whose conditions on the
// parameters hold (and whose exit time has come) cross-fade to the next state; the layers'
// poses stack, each overriding the ones below by its weight. Time runs with the scaled frame
// time, so a paused game (a tiny time scale) holds its figures still. Only the channels the
// clips set are written, on the bones the clips name; clip events call reflected methods on
// the behaviours of this object once the pose is in place.
//
// Scene data: {"type": "Animator", "controller": "avatar.controller.json", "speed": 1}; a
// `currentState` given there is the state it starts in instead of the layer's default. A
// controller that cannot be read is logged and leaves the animator idle.
class Animator : public Behaviour {
public:
    std::string controller; // file name in content/anim/
    float speed = 1;        // times every state's own speed
    // Full path of layer 0's state ("Base Layer.Idle"), or of the state it is fading into.
    std::string currentState;

    // Parameters. Naming one the controller lacks, or of another type, is logged once a name.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // A trigger stays set until a transition it enables is taken, or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetMoving(bool moving) { SetBool("Moving", moving); }
    void SetAiming(bool aiming) { SetBool("Aiming", aiming); }

    // States, named "Idle" or "Base Layer.Idle". Play jumps there at once, from the start;
    // CrossFade blends over from the pose of the moment.
    void Play(const std::string& state, int layer = 0);
    void CrossFade(const std::string& state, float seconds, int layer = 0);
    // True in the state, or while fading into it.
    bool IsInState(const std::string& state, int layer = 0) const;
    std::string CurrentStateName(int layer = 0) const;
    // How far the state has played, in lengths of its motion (1.5: half-way through the
    // second loop).
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // The controller in use, from the `controller` file or given from code (which starts the
    // machine afresh); null when idle.
    const AnimatorController* Controller() const { return controller_.get(); }
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void OnCreated() override;
    void OnFrame() override;

    // For scene data and scripts: Play on layer 0.
    void PlayState(const std::string& state) { Play(state); }

private:
    // Where a layer's state has got to; `time` in lengths of its motion (a double, so a loop
    // left playing for days keeps its place to the frame).
    struct Playing {
        int state = -1;
        double time = 0;
        double previousTime = 0;
        bool justEntered = true; // events at the very start still fire
    };
    struct LayerRun {
        Playing current;
        Playing fadingOut;         // state -1 while fading out of a frozen pose
        bool fading = false;
        float fadeElapsed = 0;     // seconds
        float fadeDuration = 0;
        std::vector<BonePose> pose;   // what the layer gave last frame
        std::vector<BonePose> frozen; // the pose a fade started from when it cut into another
    };

    bool EnsureController();
    void Start();
    void Bind();
    int Parameter(const std::string& name, ParameterKind kind, const char* use) const;
    void Enter(int layer, int state, float offset);
    void BeginFade(int layer, int state, float seconds, float offset);
    void UpdateCurrentStateField();

    // The frame's steps (AnimatorPlayback.cpp).
    void Advance(float seconds);
    void AdvanceLayer(int layer, float seconds);
    void AdvanceState(const AnimatorState& state, Playing& playing, float seconds);
    bool TryTransitions(int layer);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, const AnimatorState& state, const Playing& playing) const;
    void TakeTransition(int layer, const AnimatorTransition& transition);
    void CollectEvents(const AnimatorState& state, const Playing& playing);
    void SampleState(const AnimatorState& state, const Playing& playing, const std::vector<BonePose>& base,
                     std::vector<BonePose>& out);
    void ComposeAndWrite();
    void DispatchEvents();

    std::shared_ptr<const AnimatorController> controller_;
    bool loadTried_ = false;
    std::vector<float> values_; // per parameter
    std::vector<LayerRun> layers_;
    // Bones: the objects found for the controller's paths (null where none), the hierarchy
    // version they were found at, and their transforms before the animator first moved them.
    std::vector<SceneObject*> bones_;
    std::vector<BonePose> rest_;
    uint64_t boundVersion_ = 0;
    bool bound_ = false;
    bool warnedMissingBones_ = false;
    // Scratch poses, sized with the bones, so a frame allocates nothing.
    std::vector<BonePose> result_, scratchA_, scratchB_, scratchC_;
    std::vector<const ClipEvent*> fired_; // this frame's events, called once the pose is written
    // At most this many passes of one event in a frame, however short its loop.
    static constexpr int kMaxEventLoopsPerFrame = 4;
    mutable std::vector<std::string> warnedNames_;
    std::vector<const ClipEvent*> warnedEvents_;
};

} // namespace engine
