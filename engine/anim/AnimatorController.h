#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class ParameterKind { Float, Bool, Trigger };

// A named value the game sets and transitions test. Bools and triggers hold 0 or 1.
struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    float defaultValue = 0;
};

enum class ConditionMode { Greater, Less, True, False, Trigger };

struct TransitionCondition {
    int parameter = -1; // index into the controller's parameters
    ConditionMode mode = ConditionMode::True;
    float threshold = 0; // Greater / Less
};

// A way from one state (or from any state) to `destination`: taken when every condition holds
// and, with an exit time, once the state has played that far (in lengths of its motion: 0.9 is
// near the end of the first play; below 1 on a loop, that point of every loop). The poses
// cross-fade over `duration` seconds; the destination starts `offset` of its length in.
struct AnimatorTransition {
    int destination = -1; // state index in the layer
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
    float duration = 0; // seconds
    float offset = 0;
    // Any-state transitions only: whether one may restart the state the layer is already in.
    bool canTransitionToSelf = false;
};

// A clip as the controller plays it: bones[i] is the controller's bone for the clip's track i.
struct BoundClip {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<int> bones;
};

// What a state plays: one clip, or several blended by a float parameter, each at its
// threshold (ascending); between two thresholds the two neighbours mix, past the ends the
// end clip plays alone. Blended clips keep in step: they share one normalized time.
struct StateMotion {
    struct Point {
        BoundClip clip;
        float threshold = 0;
    };
    std::vector<Point> points;
    int blendParameter = -1;
};

struct AnimatorState {
    std::string name;     // "Idle"
    std::string fullPath; // "Base Layer.Idle"
    StateMotion motion;
    float speed = 1;
    std::vector<AnimatorTransition> transitions; // tried in order
};

struct AnimatorLayer {
    std::string name;
    float weight = 1; // how much this layer overrides the layers below (layer 0 is always whole)
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState; // tried before the current state's own

    // A state by its name or its full path; -1 when there is none.
    int FindState(std::string_view nameOrPath) const;
};

// The state machines and parameters of an animator, read from a content/anim/*.controller.json
// file and shared by every animator that names it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    // Every bone a clip names, and per bone the channels some clip sets.
    std::vector<std::string> bonePaths;
    std::vector<uint8_t> boneChannels;

    int FindParameter(std::string_view name) const;
};

} // namespace engine
