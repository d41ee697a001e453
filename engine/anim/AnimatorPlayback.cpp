// The animator's frame: each layer's states move on, events are gathered, transitions are
// tried, the layers' poses are sampled and stacked and written to the bones, and the events
// are called last, when the figure stands as this frame shows it.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// The two motions of a state to mix and how much of the second: (i, i, 0) for one alone.
struct MotionMix {
    size_t first = 0, second = 0;
    float weight = 0;
};

MotionMix Mix(const StateMotion& motion, const std::vector<float>& values) {
    const auto& points = motion.points;
    if (points.size() < 2 || motion.blendParameter < 0) return {};
    const float v = values[size_t(motion.blendParameter)];
    if (!(v > points.front().threshold)) return {}; // NaN too
    if (v >= points.back().threshold) return {points.size() - 1, points.size() - 1, 0};
    size_t k = 0;
    while (v >= points[k + 1].threshold) ++k;
    return {k, k + 1, (v - points[k].threshold) / (points[k + 1].threshold - points[k].threshold)};
}

// A clip with no length (a held pose) counts as a second long, so time still runs through it.
float ClipLength(const AnimationClip& clip) { return clip.length > 0 ? clip.length : 1.0f; }

// Seconds into `clip` at a state's normalized time: whole loops are taken off in double first,
// so the float the clip samples at stays exact.
float ClipTime(const AnimationClip& clip, double normalized) {
    if (clip.loop) normalized -= std::floor(normalized);
    return float(normalized * ClipLength(clip));
}

float MotionLength(const StateMotion& motion, const MotionMix& mix) {
    if (motion.points.empty()) return 1.0f;
    const float a = ClipLength(*motion.points[mix.first].clip.clip);
    const float b = ClipLength(*motion.points[mix.second].clip.clip);
    return a + (b - a) * mix.weight;
}

bool Loops(const StateMotion& motion) { return !motion.points.empty() && motion.points.front().clip.clip->loop; }

ArgKind KindOf(const MethodArg& arg) {
    switch (arg.index()) {
    case 1: return ArgKind::Int;
    case 2: return ArgKind::Float;
    case 3: return ArgKind::Bool;
    case 4: return ArgKind::String;
    case 5: return ArgKind::Object;
    default: return ArgKind::None;
    }
}

} // namespace

void Animator::Advance(float seconds) {
    if (!bound_ || Owner()->HierarchyVersion() != boundVersion_) Bind();
    const AnimatorController& c = *controller_;
    std::copy(rest_.begin(), rest_.end(), result_.begin());
    for (size_t l = 0; l < layers_.size(); ++l) {
        AdvanceLayer(int(l), seconds);
        const std::vector<BonePose>& pose = layers_[l].pose;
        const float weight = l == 0 ? 1.0f : c.layers[l].weight;
        if (weight >= 1) std::copy(pose.begin(), pose.end(), result_.begin());
        else if (weight > 0)
            for (size_t i = 0; i < result_.size(); ++i) BlendPose(result_[i], pose[i], weight, result_[i]);
    }
    ComposeAndWrite();
    DispatchEvents();
}

void Animator::AdvanceLayer(int layer, float seconds) {
    const AnimatorLayer& data = controller_->layers[size_t(layer)];
    LayerRun& run = layers_[size_t(layer)];
    AdvanceState(data.states[size_t(run.current.state)], run.current, seconds);
    if (run.fading) {
        if (run.fadingOut.state >= 0) AdvanceState(data.states[size_t(run.fadingOut.state)], run.fadingOut, seconds);
        run.fadeElapsed += seconds;
        if (run.fadeElapsed >= run.fadeDuration) run.fading = false;
    }
    if (TryTransitions(layer) && layer == 0) UpdateCurrentStateField();

    // The layer's pose over what the layers below made (result_ holds it now).
    SampleState(data.states[size_t(run.current.state)], run.current, result_, scratchA_);
    if (!run.fading) {
        std::copy(scratchA_.begin(), scratchA_.end(), run.pose.begin());
        return;
    }
    const std::vector<BonePose>* from = &run.frozen;
    if (run.fadingOut.state >= 0) {
        SampleState(data.states[size_t(run.fadingOut.state)], run.fadingOut, result_, scratchB_);
        from = &scratchB_;
    }
    const float w = std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f);
    for (size_t i = 0; i < run.pose.size(); ++i) BlendPose((*from)[i], scratchA_[i], w, run.pose[i]);
}

void Animator::AdvanceState(const AnimatorState& state, Playing& playing, float seconds) {
    const MotionMix mix = Mix(state.motion, values_);
    playing.previousTime = playing.time;
    playing.time += seconds * state.speed / MotionLength(state.motion, mix);
    CollectEvents(state, playing);
    playing.justEntered = false;
}

void Animator::CollectEvents(const AnimatorState& state, const Playing& playing) {
    if (state.motion.points.empty()) return;
    // A blend's events come from the motion that shows most, so two footsteps are not heard.
    const MotionMix mix = Mix(state.motion, values_);
    const AnimationClip& clip = *state.motion.points[mix.weight < 0.5f ? mix.first : mix.second].clip.clip;
    const double from = playing.previousTime, to = playing.time;
    for (const ClipEvent& event : clip.events) {
        const double at = clip.length > 0 ? double(event.time) / clip.length : 0.0;
        if (!clip.loop) {
            if ((at > from || (playing.justEntered && at >= from)) && at <= to) fired_.push_back(&event);
            continue;
        }
        // Each loop passes the event once: at loop n it is at n + at.
        double n = playing.justEntered ? std::ceil(from - at) : std::floor(from - at) + 1;
        for (int passes = 0; n + at <= to && passes < kMaxEventLoopsPerFrame; ++passes, ++n) fired_.push_back(&event);
    }
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const TransitionCondition& c : transition.conditions) {
        const float v = values_[size_t(c.parameter)];
        switch (c.mode) {
        case ConditionMode::Greater: if (!(v > c.threshold)) return false; break;
        case ConditionMode::Less: if (!(v < c.threshold)) return false; break;
        case ConditionMode::True:
        case ConditionMode::Trigger: if (v == 0) return false; break;
        case ConditionMode::False: if (v != 0) return false; break;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, const AnimatorState& state,
                               const Playing& playing) const {
    const double exit = transition.exitTime;
    if (!Loops(state.motion) || exit >= 1) return playing.time >= exit;
    // On a loop an exit time below 1 comes round every loop: from that point to the loop's end,
    // or passed over by a frame that also crossed the loop's end.
    const double t = playing.time;
    return t - std::floor(t) >= exit || std::floor(t - exit) > std::floor(playing.previousTime - exit);
}

bool Animator::TryTransitions(int layer) {
    const AnimatorLayer& data = controller_->layers[size_t(layer)];
    const Playing& current = layers_[size_t(layer)].current;
    const AnimatorState& state = data.states[size_t(current.state)];
    auto ready = [&](const AnimatorTransition& t) {
        return ConditionsHold(t) && (!t.hasExitTime || ExitTimeReached(t, state, current));
    };
    for (const AnimatorTransition& t : data.anyState) {
        if (t.destination == current.state && !t.canTransitionToSelf) continue;
        if (ready(t)) {
            TakeTransition(layer, t);
            return true;
        }
    }
    for (const AnimatorTransition& t : state.transitions) {
        if (ready(t)) {
            TakeTransition(layer, t);
            return true;
        }
    }
    return false;
}

void Animator::TakeTransition(int layer, const AnimatorTransition& transition) {
    // The triggers that opened the way are used up.
    for (const TransitionCondition& c : transition.conditions)
        if (c.mode == ConditionMode::Trigger) values_[size_t(c.parameter)] = 0;
    BeginFade(layer, transition.destination, transition.duration, transition.offset);
}

void Animator::SampleState(const AnimatorState& state, const Playing& playing, const std::vector<BonePose>& base,
                           std::vector<BonePose>& out) {
    std::copy(base.begin(), base.end(), out.begin());
    if (state.motion.points.empty()) return;
    const MotionMix mix = Mix(state.motion, values_);
    const BoundClip& first = state.motion.points[mix.first].clip;
    first.clip->Sample(ClipTime(*first.clip, playing.time), first.bones, out.data());
    if (mix.weight <= 0 || mix.second == mix.first) return;
    const BoundClip& second = state.motion.points[mix.second].clip;
    std::copy(base.begin(), base.end(), scratchC_.begin());
    second.clip->Sample(ClipTime(*second.clip, playing.time), second.bones, scratchC_.data());
    for (size_t i = 0; i < out.size(); ++i) BlendPose(out[i], scratchC_[i], mix.weight, out[i]);
}

void Animator::ComposeAndWrite() {
    const std::vector<uint8_t>& channels = controller_->boneChannels;
    for (size_t i = 0; i < bones_.size(); ++i) {
        SceneObject* bone = bones_[i];
        if (!bone) continue;
        const BonePose& pose = result_[i];
        if (channels[i] & kChannelPosition) bone->SetLocalPosition(pose.position);
        if (channels[i] & kChannelRotation) bone->SetLocalRotation(pose.rotation);
        if (channels[i] & kChannelScale) bone->SetLocalScale(pose.scale);
    }
}

void Animator::DispatchEvents() {
    if (fired_.empty()) return;
    // A handler may hand this animator another controller; the clips stay alive meanwhile.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const TypeRegistry& types = TypeRegistry::Get();
    SceneObject* owner = Owner();
    for (size_t e = 0; e < fired_.size() && IsLive(); ++e) {
        const ClipEvent& event = *fired_[e];
        bool received = false;
        // By index: a handler may add components to the object.
        for (size_t k = 0; k < owner->Components().size(); ++k) {
            auto* behaviour = dynamic_cast<Behaviour*>(owner->Components()[k].get());
            if (!behaviour || !behaviour->IsLive()) continue;
            const MethodInfo* method = types.FindMethod(*behaviour, event.method);
            if (!method) continue;
            received = true;
            if (method->arg == ArgKind::None || method->arg == KindOf(event.arg)) {
                method->invoke(*behaviour, event.arg);
            } else if (auto converted = ConvertArg(event.arg, method->arg)) {
                method->invoke(*behaviour, *converted);
            } else {
                Log::Error("Animator on '" + owner->Path() + "': event " + event.method + " cannot pass its argument to " +
                           behaviour->TypeName() + "." + event.method + ", which takes " + ArgKindName(method->arg));
            }
        }
        if (!received && std::find(warnedEvents_.begin(), warnedEvents_.end(), &event) == warnedEvents_.end()) {
            warnedEvents_.push_back(&event);
            Log::Warning("Animator on '" + owner->Path() + "': no behaviour on the object has a method '" + event.method +
                         "' for the event at " + std::to_string(event.time) + " s");
        }
    }
    fired_.clear();
}

} // namespace engine
