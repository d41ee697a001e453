/*
 * Turns parsed JSON into animation clips and animator controllers, or throws AnimationDataError.
 * Small typed readers check one value each, while a Place travels down beside the JSON so that a
 * failure can say where it happened. ReadClip builds a clip, whether it has its own file or is
 * written inside a controller. ControllerReader fills one AnimatorController: parameters come
 * first, because blends and conditions look them up by name and store an index, then each layer
 * with its states and transitions. Clips reached through a controller add their bone paths to one
 * list that all its layers share.
 */
#include "engine/anim/AnimationJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace engine {
namespace {

// An empty key is not a comment, so Object reports it as unknown.
bool IsComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

// A place in a file, for error messages: "avatar.controller.json: layers[0].states[2].clip".
struct Place {
    std::string file;
    // Empty at the root of the file; Fail then leaves this part out and operator/ adds no leading
    // dot.
    std::string path;

    // Both operators return a new Place and leave this one as it was, so a loop can derive many
    // places from one. From an empty path, / "layers", [0] and / "name" give "layers[0].name".
    Place operator/(const std::string& key) const { return {file, path.empty() ? key : path + "." + key}; }
    Place operator[](size_t index) const { return {file, path + "[" + std::to_string(index) + "]"}; }
    // Being noreturn lets a reader such as EventArg end in Fail without returning a value.
    [[noreturn]] void Fail(const std::string& message) const {
        throw AnimationDataError(path.empty() ? file + ": " + message : file + ": " + path + ": " + message);
    }
};

// Refuses keys outside the list, so a misspelt optional key is an error instead of a silent
// default. Required keys are left for the caller to test. The result is `j` itself, not a copy.
const Json& Object(const Json& j, const Place& at, std::initializer_list<const char*> keys) {
    if (!j.is_object()) at.Fail(std::string("expected an object, found ") + JsonKindName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (IsComment(it.key())) continue;
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
            at.Fail("unknown key '" + it.key() + "'");
    }
    return j;
}

const Json& List(const Json& j, const Place& at) {
    if (!j.is_array()) at.Fail(std::string("expected a list, found ") + JsonKindName(j));
    return j;
}

float Number(const Json& j, const Place& at) {
    if (!j.is_number()) at.Fail(std::string("expected a number, found ") + JsonKindName(j));
    const double v = j.get<double>();
    // The range is checked while the value is still a double, since converting one too large for a
    // float is undefined. The negated comparison also refuses NaN, which compares false with
    // everything.
    if (!(std::fabs(v) <= double(std::numeric_limits<float>::max()))) at.Fail("number out of range");
    return float(v);
}

// An empty string is refused, so callers may use an empty result of their own to mean "not given",
// as Condition does with its mode.
std::string String(const Json& j, const Place& at) {
    if (!j.is_string() || j.get<std::string>().empty())
        at.Fail(std::string("expected a name, found ") + (j.is_string() ? "an empty string" : JsonKindName(j)));
    return j.get<std::string>();
}

bool Boolean(const Json& j, const Place& at) {
    if (!j.is_boolean()) at.Fail(std::string("expected true or false, found ") + JsonKindName(j));
    return j.get<bool>();
}

// A bad element is reported at the place of the whole vector, without its index.
Vec3 Vector(const Json& j, const Place& at) {
    if (!j.is_array() || j.size() != 3) at.Fail(std::string("expected [x, y, z], found ") + JsonKindName(j));
    return {Number(j[0], at), Number(j[1], at), Number(j[2], at)};
}

// The number of elements picks the form: three are Euler degrees, four a quaternion, which need
// not have unit length. [0, 0, 0, 2] comes out as [0, 0, 0, 1].
Quat Rotation(const Json& j, const Place& at) {
    if (j.is_array() && j.size() == 3) return Quat::Euler(Vector(j, at));
    if (!j.is_array() || j.size() != 4)
        at.Fail(std::string("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], found ") + JsonKindName(j));
    const Quat q{Number(j[0], at), Number(j[1], at), Number(j[2], at), Number(j[3], at)};
    // Compares the squared length, so anything shorter than 0.0001 is refused before it is
    // normalized.
    if (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 1e-8f) at.Fail("a quaternion of length zero is no rotation");
    return q.Normalized();
}

// Reads one channel; `read` converts the value half of each [seconds, value] pair and gets the
// key's place for its errors.
template <class V, class ReadValue>
std::vector<Keyframe<V>> Keys(const Json& j, const Place& at, ReadValue read) {
    std::vector<Keyframe<V>> keys;
    List(j, at);
    for (size_t i = 0; i < j.size(); ++i) {
        const Place key = at[i];
        if (!j[i].is_array() || j[i].size() != 2) key.Fail("expected a key [seconds, value]");
        const float time = Number(j[i][0], key);
        if (time < 0) key.Fail("a key's time cannot be negative");
        // Sampling does a binary search over the keys and needs them in order. Equal times pass
        // and make a jump: 0, 0.5, 0.5 is accepted, 0.5 followed by 0.4 is not.
        if (!keys.empty() && time < keys.back().time) key.Fail("keys must be in time order");
        keys.push_back({time, read(j[i][1], key)});
    }
    // To leave a channel alone, a track omits it; an empty list is refused.
    if (keys.empty()) at.Fail("a channel needs at least one key");
    return keys;
}

// The JSON type decides the argument's type: "left" stays a string, 3 becomes an int and 3.0 a
// float. A null is refused, so an event without an argument leaves "arg" out.
MethodArg EventArg(const Json& j, const Place& at) {
    if (j.is_string()) return j.get<std::string>();
    // Integers must be tested before is_number, which is true for them too and would turn them
    // into floats.
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Unsigned values are compared as unsigned, because one above the signed 64-bit range
        // could turn negative as a long long and slip past the upper limit.
        if (j.is_number_unsigned() ? j.get<unsigned long long>() > uint64_t(INT32_MAX)
                                   : (j.get<long long>() < INT32_MIN || j.get<long long>() > INT32_MAX))
            at.Fail("integer out of range");
        return int(j.get<long long>());
    }
    if (j.is_number()) return Number(j, at);
    at.Fail(std::string("an event's argument is a string, an integer or a number, not ") + JsonKindName(j));
}

std::shared_ptr<AnimationClip> ReadClip(const Json& data, const Place& at) {
    Object(data, at, {"name", "length", "loop", "tracks", "events"});
    auto clip = std::make_shared<AnimationClip>();
    // Without a "name" the clip's name stays empty; AnimationLibrary::LoadClip then puts the file
    // name there.
    if (data.contains("name")) clip->name = String(data["name"], at / "name");
    if (data.contains("loop")) clip->loop = Boolean(data["loop"], at / "loop");
    // The latest key or event time seen so far. It becomes the length when the file gives none,
    // and is the least length the file may give.
    float lastTime = 0;
    if (data.contains("tracks")) {
        const Place tracksAt = at / "tracks";
        const Json& tracks = data["tracks"];
        if (!tracks.is_object()) tracksAt.Fail(std::string("expected an object of paths, found ") + JsonKindName(tracks));
        for (auto it = tracks.begin(); it != tracks.end(); ++it) {
            if (IsComment(it.key())) continue;
            const Place trackAt = tracksAt / ("\"" + it.key() + "\"");
            if (it.key().empty() || it.key().front() == '/') trackAt.Fail("a track's path is relative to the animator's object");
            Object(*it, trackAt, {"position", "rotation", "scale"});
            BoneTrack track;
            track.path = it.key();
            if (it->contains("position")) track.position = Keys<Vec3>((*it)["position"], trackAt / "position", Vector);
            if (it->contains("rotation")) track.rotation = Keys<Quat>((*it)["rotation"], trackAt / "rotation", Rotation);
            if (it->contains("scale")) track.scale = Keys<Vec3>((*it)["scale"], trackAt / "scale", Vector);
            // Keys refuses empty lists, so no channels here means that the track named none, for
            // example when it holds only a comment.
            if (!track.Channels()) trackAt.Fail("a track needs a position, rotation or scale channel");
            // Positions and scales share a keyframe type and fit one loop; rotations have another
            // and follow on their own. back() is the latest key because Keys keeps them in order.
            for (const auto* keys : {&track.position, &track.scale})
                if (!keys->empty()) lastTime = std::max(lastTime, keys->back().time);
            if (!track.rotation.empty()) lastTime = std::max(lastTime, track.rotation.back().time);
            clip->tracks.push_back(std::move(track));
        }
    }
    if (data.contains("events")) {
        const Place eventsAt = at / "events";
        const Json& events = List(data["events"], eventsAt);
        for (size_t i = 0; i < events.size(); ++i) {
            const Place eventAt = eventsAt[i];
            Object(events[i], eventAt, {"time", "call", "arg"});
            if (!events[i].contains("time") || !events[i].contains("call")) eventAt.Fail("an event needs a \"time\" and a \"call\"");
            ClipEvent event;
            event.time = Number(events[i]["time"], eventAt / "time");
            if (event.time < 0) eventAt.Fail("an event's time cannot be negative");
            event.method = String(events[i]["call"], eventAt / "call");
            if (events[i].contains("arg")) event.arg = EventArg(events[i]["arg"], eventAt / "arg");
            lastTime = std::max(lastTime, event.time);
            clip->events.push_back(std::move(event));
        }
        // Events may be written in any order, unlike keys. The stable sort keeps events with equal
        // times in the order of the file.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    // A clip with no keys and no events gets length 0, for which LocalTime gives 0 at any moment.
    clip->length = lastTime;
    if (data.contains("length")) {
        clip->length = Number(data["length"], at / "length");
        if (clip->length < 0) (at / "length").Fail("a clip's length cannot be negative");
        // The length may exceed the last key, which leaves a loop time to run back to its first
        // key. The small margin forgives rounding: with length 1, a key at 1.00005 passes and one
        // at 1.001 fails.
        if (lastTime > clip->length + 1e-4f)
            at.Fail("a key or event at " + std::to_string(lastTime) + " s is past the clip's length");
    }
    return clip;
}

// ---- Controllers ----------------------------------------------------------------------------

struct ControllerReader {
    // Both references belong to the caller and must outlive the reader.
    const ClipSource& clips;
    AnimatorController& controller;
    // Maps a track's path to its index in controller.bonePaths. It has to grow together with that
    // list and with boneChannels, which Clip takes care of.
    std::map<std::string, int> boneIndex;

    // Finds only parameters already in the controller, so Parameters must run before any layer is
    // read.
    int Parameter(const Json& j, const Place& at) const {
        const std::string name = String(j, at);
        const int index = controller.FindParameter(name);
        if (index < 0) at.Fail("no parameter named '" + name + "'");
        return index;
    }

    // In the result, bones[i] is the controller's bone index for the clip's tracks[i], the pairing
    // AnimationClip::Sample works by.
    BoundClip Clip(const Json& j, const Place& at) {
        BoundClip bound;
        if (j.is_string()) {
            std::string error;
            // With an empty ClipSource each file name fails here, while clips written in place
            // still load.
            bound.clip = clips ? clips(j.get<std::string>(), error) : nullptr;
            if (!bound.clip) at.Fail(error.empty() ? "no clip '" + j.get<std::string>() + "'" : error);
        } else if (j.is_object()) {
            bound.clip = ReadClip(j, at);
        } else {
            at.Fail(std::string("expected a clip file name or a clip, found ") + JsonKindName(j));
        }
        // The clip's tracks name bones; the controller keeps one list of them all.
        for (const BoneTrack& track : bound.clip->tracks) {
            // emplace changes nothing when the path is known and returns the old entry. If
            // bonePaths holds only "Hips", a track "Hips/LegL" gets index 1, and a later clip's
            // "Hips" gets 0 again.
            auto [it, added] = boneIndex.emplace(track.path, int(controller.bonePaths.size()));
            if (added) {
                controller.bonePaths.push_back(track.path);
                controller.boneChannels.push_back(0);
            }
            // Gathers the channels set by any clip of the controller: a position in one (1) and a
            // rotation in another (2) make 3.
            controller.boneChannels[size_t(it->second)] |= track.Channels();
            bound.bones.push_back(it->second);
        }
        return bound;
    }

    StateMotion Blend(const Json& j, const Place& at) {
        Object(j, at, {"parameter", "motions"});
        if (!j.contains("parameter") || !j.contains("motions")) at.Fail("a blend needs a \"parameter\" and \"motions\"");
        StateMotion motion;
        motion.blendParameter = Parameter(j["parameter"], at / "parameter");
        // The index is known to be valid here, since Parameter throws when it finds none.
        if (controller.parameters[size_t(motion.blendParameter)].kind != ParameterKind::Float)
            (at / "parameter").Fail("a blend follows a float parameter");
        const Place motionsAt = at / "motions";
        const Json& motions = List(j["motions"], motionsAt);
        if (motions.empty()) motionsAt.Fail("a blend needs at least one motion");
        for (size_t i = 0; i < motions.size(); ++i) {
            const Place pointAt = motionsAt[i];
            Object(motions[i], pointAt, {"clip", "threshold"});
            if (!motions[i].contains("clip") || !motions[i].contains("threshold"))
                pointAt.Fail("a blended motion needs a \"clip\" and a \"threshold\"");
            StateMotion::Point point;
            point.threshold = Number(motions[i]["threshold"], pointAt / "threshold");
            // Equal thresholds are refused too, so the gap between neighbouring motions is never
            // zero: 1.5 then 3 passes, 1.5 then 1.5 fails.
            if (!motion.points.empty() && point.threshold <= motion.points.back().threshold)
                (pointAt / "threshold").Fail("thresholds must rise from one motion to the next");
            point.clip = Clip(motions[i]["clip"], pointAt / "clip");
            motion.points.push_back(std::move(point));
        }
        return motion;
    }

    TransitionCondition Condition(const Json& j, const Place& at) const {
        Object(j, at, {"parameter", "mode", "threshold"});
        if (!j.contains("parameter")) at.Fail("a condition needs a \"parameter\"");
        TransitionCondition c;
        c.parameter = Parameter(j["parameter"], at / "parameter");
        const ParameterKind kind = controller.parameters[size_t(c.parameter)].kind;
        // Only a trigger has a default mode. For the other kinds an empty mode further down means
        // that the file gave none.
        std::string mode = kind == ParameterKind::Trigger ? "trigger" : "";
        if (j.contains("mode")) mode = String(j["mode"], at / "mode");
        if (mode == "greater") c.mode = ConditionMode::Greater;
        else if (mode == "less") c.mode = ConditionMode::Less;
        else if (mode == "true") c.mode = ConditionMode::True;
        else if (mode == "false") c.mode = ConditionMode::False;
        else if (mode == "trigger") c.mode = ConditionMode::Trigger;
        else if (mode.empty()) at.Fail("a condition needs a \"mode\"");
        else (at / "mode").Fail("unknown mode '" + mode + "' (greater, less, true, false or trigger)");
        // Each kind of parameter takes its own modes only; "greater" on a bool, for example, is
        // refused.
        const bool fits = (kind == ParameterKind::Float && (c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less)) ||
                          (kind == ParameterKind::Bool && (c.mode == ConditionMode::True || c.mode == ConditionMode::False)) ||
                          (kind == ParameterKind::Trigger && c.mode == ConditionMode::Trigger);
        if (!fits) (at / "mode").Fail("mode '" + mode + "' does not fit the parameter's type");
        // The threshold is required for these two modes and refused for the rest, so one that
        // would have no effect does not go unnoticed.
        if (c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less) {
            if (!j.contains("threshold")) at.Fail("a greater or less condition needs a \"threshold\"");
            c.threshold = Number(j["threshold"], at / "threshold");
        } else if (j.contains("threshold")) {
            (at / "threshold").Fail("only greater and less conditions have a threshold");
        }
        return c;
    }

    // Takes the layer as an argument because it is still being built and is not yet in
    // controller.layers. A destination is looked up in that layer alone, so its state names must
    // all be in place.
    AnimatorTransition Transition(const Json& j, const Place& at, const AnimatorLayer& layer) const {
        Object(j, at, {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
        if (!j.contains("to")) at.Fail("a transition needs a destination \"to\"");
        AnimatorTransition t;
        const std::string to = String(j["to"], at / "to");
        t.destination = layer.FindState(to);
        if (t.destination < 0) (at / "to").Fail("no state named '" + to + "' in layer '" + layer.name + "'");
        if (j.contains("conditions")) {
            const Json& list = List(j["conditions"], at / "conditions");
            for (size_t i = 0; i < list.size(); ++i) t.conditions.push_back(Condition(list[i], (at / "conditions")[i]));
        }
        if (j.contains("exitTime")) {
            // A flag of its own is needed because 0 is a valid exit time and cannot stand for
            // "none".
            t.hasExitTime = true;
            t.exitTime = Number(j["exitTime"], at / "exitTime");
            if (t.exitTime < 0) (at / "exitTime").Fail("an exit time cannot be negative");
        }
        t.duration = 0.25f;
        if (j.contains("duration")) t.duration = Number(j["duration"], at / "duration");
        if (t.duration < 0) (at / "duration").Fail("a cross-fade cannot last less than no time");
        if (j.contains("offset")) t.offset = Number(j["offset"], at / "offset");
        if (t.offset < 0) (at / "offset").Fail("an offset cannot be negative");
        if (j.contains("canTransitionToSelf")) t.canTransitionToSelf = Boolean(j["canTransitionToSelf"], at / "canTransitionToSelf");
        if (t.conditions.empty() && !t.hasExitTime)
            at.Fail("a transition with no condition and no exit time would be taken at once, every frame");
        return t;
    }

    void Parameters(const Json& j, const Place& at) {
        List(j, at);
        for (size_t i = 0; i < j.size(); ++i) {
            const Place p = at[i];
            Object(j[i], p, {"name", "type", "default"});
            if (!j[i].contains("name") || !j[i].contains("type")) p.Fail("a parameter needs a \"name\" and a \"type\"");
            AnimatorParameter param;
            param.name = String(j[i]["name"], p / "name");
            // Each parameter is added before the next is read, so this also finds a repeat within
            // the same list.
            if (controller.FindParameter(param.name) >= 0) (p / "name").Fail("a second parameter named '" + param.name + "'");
            const std::string type = String(j[i]["type"], p / "type");
            if (type == "float") param.kind = ParameterKind::Float;
            else if (type == "bool") param.kind = ParameterKind::Bool;
            else if (type == "trigger") param.kind = ParameterKind::Trigger;
            else (p / "type").Fail("unknown type '" + type + "' (float, bool or trigger)");
            // Bools and triggers take true or false and store it as 1 or 0, sharing the float
            // field.
            if (j[i].contains("default")) {
                const Json& d = j[i]["default"];
                if (param.kind == ParameterKind::Float) param.defaultValue = Number(d, p / "default");
                else param.defaultValue = Boolean(d, p / "default") ? 1.0f : 0.0f;
            }
            controller.parameters.push_back(std::move(param));
        }
    }

    void Layer(const Json& j, const Place& at, size_t index) {
        Object(j, at, {"name", "weight", "defaultState", "states", "anyState"});
        AnimatorLayer layer;
        // Layers without a name get one from their position: "Base Layer", "Layer 1", "Layer 2".
        // These count in the duplicate test, so calling the first layer "Layer 1" makes an unnamed
        // second one fail.
        layer.name = index == 0 ? "Base Layer" : "Layer " + std::to_string(index);
        if (j.contains("name")) layer.name = String(j["name"], at / "name");
        for (const AnimatorLayer& other : controller.layers)
            if (other.name == layer.name) (at / "name").Fail("a second layer named '" + layer.name + "'");
        // A weight outside the range is pulled in, not refused: 1.5 becomes 1.
        if (j.contains("weight")) layer.weight = std::clamp(Number(j["weight"], at / "weight"), 0.0f, 1.0f);
        if (!j.contains("states")) at.Fail("a layer needs \"states\"");
        const Place statesAt = at / "states";
        const Json& states = List(j["states"], statesAt);
        if (states.empty()) statesAt.Fail("a layer needs at least one state");
        // Names first, so transitions may lead to states written after them.
        for (size_t i = 0; i < states.size(); ++i) {
            const Place stateAt = statesAt[i];
            Object(states[i], stateAt, {"name", "clip", "blend", "speed", "transitions"});
            if (!states[i].contains("name")) stateAt.Fail("a state needs a \"name\"");
            AnimatorState state;
            state.name = String(states[i]["name"], stateAt / "name");
            if (layer.FindState(state.name) >= 0) (stateAt / "name").Fail("a second state named '" + state.name + "'");
            // Joins layer and state, as in "Base Layer.Idle", so the layer's name must be settled
            // before this.
            state.fullPath = layer.name + "." + state.name;
            layer.states.push_back(std::move(state));
        }
        for (size_t i = 0; i < states.size(); ++i) {
            const Place stateAt = statesAt[i];
            // The reference stays valid because layer.states no longer grows, and index i means
            // the same state in both lists.
            AnimatorState& state = layer.states[i];
            const Json& s = states[i];
            if (s.contains("clip") && s.contains("blend")) stateAt.Fail("a state plays a \"clip\" or a \"blend\", not both");
            // A single clip is stored as a motion with one point, the same form a blend uses. A
            // state with neither is accepted and has no points.
            if (s.contains("clip")) state.motion.points.push_back({Clip(s["clip"], stateAt / "clip"), 0.0f});
            if (s.contains("blend")) state.motion = Blend(s["blend"], stateAt / "blend");
            if (s.contains("speed")) state.speed = Number(s["speed"], stateAt / "speed");
            if (s.contains("transitions")) {
                const Json& list = List(s["transitions"], stateAt / "transitions");
                for (size_t k = 0; k < list.size(); ++k)
                    state.transitions.push_back(Transition(list[k], (stateAt / "transitions")[k], layer));
            }
        }
        if (j.contains("defaultState")) {
            const std::string name = String(j["defaultState"], at / "defaultState");
            // Without "defaultState" the layer keeps the value AnimatorLayer starts with.
            layer.defaultState = layer.FindState(name);
            if (layer.defaultState < 0) (at / "defaultState").Fail("no state named '" + name + "'");
        }
        if (j.contains("anyState")) {
            const Json& list = List(j["anyState"], at / "anyState");
            for (size_t k = 0; k < list.size(); ++k) layer.anyState.push_back(Transition(list[k], (at / "anyState")[k], layer));
        }
        // Added last, so the duplicate test above compares the layer only with earlier ones. State
        // indices stay right because the move keeps their order.
        controller.layers.push_back(std::move(layer));
    }
};

} // namespace

std::shared_ptr<AnimationClip> ReadAnimationClip(const Json& data, const std::string& where) {
    try {
        // An AnimationDataError passes through the catch below unchanged; only the JSON library's
        // own exceptions are rewrapped, so callers have one type to handle for bad data.
        return ReadClip(data, Place{where, ""});
    } catch (const Json::exception& e) {
        throw AnimationDataError(where + ": unreadable value: " + e.what());
    }
}

std::shared_ptr<AnimatorController> ReadAnimatorController(const Json& data, const std::string& file,
                                                           const ClipSource& clips) {
    // If reading throws, the half-filled controller is released and the caller gets nothing.
    auto controller = std::make_shared<AnimatorController>();
    controller->name = file;
    ControllerReader reader{clips, *controller, {}};
    const Place at{file, ""};
    try {
        Object(data, at, {"parameters", "layers"});
        // Read before the layers whatever their order in the file. The list may be missing, but
        // then any blend or condition fails for want of its parameter.
        if (data.contains("parameters")) reader.Parameters(data["parameters"], at / "parameters");
        if (!data.contains("layers")) at.Fail("a controller needs \"layers\"");
        const Json& layers = List(data["layers"], at / "layers");
        if (layers.empty()) (at / "layers").Fail("a controller needs at least one layer");
        for (size_t i = 0; i < layers.size(); ++i) reader.Layer(layers[i], (at / "layers")[i], i);
    } catch (const Json::exception& e) {
        throw AnimationDataError(file + ": unreadable value: " + e.what());
    }
    return controller;
}

} // namespace engine
