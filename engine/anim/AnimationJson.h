#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

// A fault in a clip or controller file; the message names the file and the place in it.
struct AnimationDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Clip files (content/anim/*.clip.json):
//     {"name": "Walk", "length": 1.0, "loop": true,
//      "tracks": {"Hips": {"position": [[0, [0, 0.95, 0]], [0.5, [0, 0.93, 0]]]},
//                 "Hips/LegL": {"rotation": [[0, [-20, 0, 0]], [0.5, [20, 0, 0]]]}},
//      "events": [{"time": 0.5, "call": "Footstep", "arg": "left"}]}
// Keys are [seconds, value] in time order; positions and scales are [x, y, z], rotations Euler
// degrees [pitch x, yaw y, roll z] as in scene data, or a quaternion [x, y, z, w]. `length`
// defaults to the last key's or event's time and `loop` to true. An event calls the named
// reflected method (with no argument, or a string, integer or number) on the behaviours of
// the animator's object. Keys starting with "_" are comments.
std::shared_ptr<AnimationClip> ReadAnimationClip(const Json& data, const std::string& where);

// Finds a clip file named by a controller ("avatar.walk.clip.json"); null with `error` set
// when it cannot.
using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& file, std::string& error)>;

// Controller files (content/anim/*.controller.json):
//     {"parameters": [{"name": "Speed", "type": "float", "default": 0},
//                     {"name": "Moving", "type": "bool"}, {"name": "Jump", "type": "trigger"}],
//      "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                  "states": [
//                      {"name": "Idle", "clip": "avatar.idle.clip.json", "speed": 1,
//                       "transitions": [{"to": "Movement", "duration": 0.2,
//                                        "conditions": [{"parameter": "Moving", "mode": "true"}]}]},
//                      {"name": "Movement", "blend": {"parameter": "Speed", "motions": [
//                          {"clip": "avatar.walk.clip.json", "threshold": 1.5}, ...]}}],
//                  "anyState": [{"to": "Jump", "conditions": [{"parameter": "Jump"}]}]}]}
// A clip is a file name in content/anim/ or a clip written in place. Condition modes: "greater"
// and "less" (floats, against "threshold"), "true" and "false" (bools), "trigger" (triggers,
// the default for them). A transition has conditions, an "exitTime", or both; "duration" is
// the cross-fade in seconds (0.25 unless given), "offset" where the destination starts.
std::shared_ptr<AnimatorController> ReadAnimatorController(const Json& data, const std::string& file,
                                                           const ClipSource& clips);

} // namespace engine
