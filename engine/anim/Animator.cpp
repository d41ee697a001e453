/*
 * Gives an animator its controller and keeps what runs from it: a value for each parameter, a run
 * for each layer and the bones the clips move. Calls from the game only change `values_` and
 * `layers_`; Advance, run from OnFrame, reads them to move time on, try transitions and write the
 * pose. A state played from code therefore shows on the bones at the next frame, though the
 * queries report it at once. Start sizes everything indexed by parameter, layer or bone, so it has
 * to run whenever `controller_` is given a new controller.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

const char* KindName(ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Float: return "float";
    case ParameterKind::Bool: return "bool";
    case ParameterKind::Trigger: return "trigger";
    }
    return "?";
}

} // namespace

// ---- Set-up ---------------------------------------------------------------------------------

void Animator::OnCreated() { EnsureController(); }

// Reads the file at most once: `loadTried_` is set before the load, so a controller that failed is
// not asked for and logged again by every later setter or Play. An empty name or a missing world
// does not count as a try, so a later call can still load.
bool Animator::EnsureController() {
    if (controller_) return true;
    if (loadTried_ || controller.empty() || !World::Exists()) return false;
    loadTried_ = true;
    std::string error;
    std::shared_ptr<const AnimatorController> loaded =
        World::Current().Service<AnimationLibrary>().LoadController(controller, error);
    if (!loaded) {
        Log::Error("Animator on '" + Owner()->Path() + "': " + error + "; it stays idle");
        return false;
    }
    controller_ = std::move(loaded);
    Start();
    return true;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
    controller_ = std::move(newController);
    // Counts as a try even for null, so SetController(nullptr) leaves the animator idle instead of
    // letting the next Play load the `controller` file.
    loadTried_ = true;
    currentState.clear(); // a controller given from code starts in its default states
    if (controller_) {
        Start();
    } else {
        layers_.clear();
    }
}

// The order matters: `bones_` is nulled first so that Bind takes the rest transform of each object
// it finds, and the poses are copied from `rest_` only after that. With no owner yet `bound_`
// stays false, and Advance binds before it poses anything.
void Animator::Start() {
    const AnimatorController& c = *controller_;
    values_.clear();
    for (const AnimatorParameter& p : c.parameters) values_.push_back(p.defaultValue);

    const size_t boneCount = c.bonePaths.size();
    bones_.assign(boneCount, nullptr);
    rest_.assign(boneCount, BonePose{});
    bound_ = false;
    warnedMissingBones_ = false;
    if (Owner()) Bind();
    for (auto* pose : {&result_, &scratchA_, &scratchB_, &scratchC_}) pose->assign(rest_.begin(), rest_.end());

    size_t events = 0;
    layers_.assign(c.layers.size(), LayerRun{});
    for (size_t l = 0; l < c.layers.size(); ++l) {
        layers_[l].pose = rest_;
        layers_[l].frozen = rest_;
        Enter(int(l), c.layers[l].defaultState, 0);
        for (const AnimatorState& s : c.layers[l].states)
            for (const auto& point : s.motion.points) events += point.clip.clip->events.size();
    }
    // A state given in the scene data is where the figure starts (a seated driver).
    if (!currentState.empty()) {
        // The default state is already entered, so an unknown name needs only the warning.
        const int start = c.layers[0].FindState(currentState);
        if (start >= 0) Enter(0, start, 0);
        else Log::Warning("Animator on '" + (Owner() ? Owner()->Path() : std::string("?")) + "': no state '" +
                          currentState + "' to start in; it starts in the default state");
    }
    // Room for every event passing as often as a frame lets it, in a state and the one fading
    // out, so a frame's events need no allocation.
    fired_.clear();
    // With 3 events over all states this is 2 * 4 * 3 + 8 = 32 places.
    fired_.reserve(2 * kMaxEventLoopsPerFrame * events + 8);
    UpdateCurrentStateField();
}

void Animator::Bind() {
    const AnimatorController& c = *controller_;
    std::string missing;
    for (size_t i = 0; i < c.bonePaths.size(); ++i) {
        SceneObject* found = Owner()->FindPath(c.bonePaths[i]);
        // The rest transform is read only when the object differs from the one held. On a rebind
        // the same bone already stands in an animated pose, and reading it again would make that
        // pose the rest.
        if (found && found != bones_[i])
            rest_[i] = BonePose{found->LocalPosition(), found->LocalRotation(), found->LocalScale()};
        bones_[i] = found;
        if (!found) missing += (missing.empty() ? "'" : ", '") + c.bonePaths[i] + "'";
    }
    if (!missing.empty() && !warnedMissingBones_) {
        warnedMissingBones_ = true;
        Log::Warning("Animator on '" + Owner()->Path() + "': no child objects at " + missing +
                     "; the clips leave those out");
    }
    // Advance compares this with the owner's version and binds again when they differ, since
    // `bones_` holds plain pointers that do not follow changes in the hierarchy.
    boundVersion_ = Owner()->HierarchyVersion();
    bound_ = true;
}

void Animator::UpdateCurrentStateField() {
    if (layers_.empty() || layers_[0].current.state < 0) {
        currentState.clear();
        return;
    }
    currentState = controller_->layers[0].states[size_t(layers_[0].current.state)].fullPath;
}

// ---- Parameters -----------------------------------------------------------------------------

int Animator::Parameter(const std::string& name, ParameterKind kind, const char* use) const {
    // With no controller this is silent: setters then do nothing, and getters give 0 or false.
    if (!controller_) return -1;
    const int index = controller_->FindParameter(name);
    if (index >= 0 && controller_->parameters[size_t(index)].kind == kind) return index;
    // Remembered by name alone, and kept when the controller changes: a name wrong in both
    // SetFloat and GetBool is logged for the first of them only.
    if (std::find(warnedNames_.begin(), warnedNames_.end(), name) == warnedNames_.end()) {
        warnedNames_.push_back(name);
        const std::string why = index < 0 ? "has no parameter '" + name + "'"
                                          : "'" + name + "' is a " + KindName(controller_->parameters[size_t(index)].kind) +
                                                " parameter, not a " + KindName(kind);
        Log::Warning("Animator on '" + (Owner() ? Owner()->Path() : std::string("?")) + "': " + use + ": " +
                     controller_->name + " " + why);
    }
    return -1;
}

void Animator::SetFloat(const std::string& name, float value) {
    // Loads first if need be, so a value set before OnCreated is kept. The getters are const and
    // cannot load.
    EnsureController();
    const int i = Parameter(name, ParameterKind::Float, "SetFloat");
    if (i >= 0) values_[size_t(i)] = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = Parameter(name, ParameterKind::Float, "GetFloat");
    return i >= 0 ? values_[size_t(i)] : 0.0f;
}

void Animator::SetBool(const std::string& name, bool value) {
    EnsureController();
    const int i = Parameter(name, ParameterKind::Bool, "SetBool");
    if (i >= 0) values_[size_t(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = Parameter(name, ParameterKind::Bool, "GetBool");
    return i >= 0 && values_[size_t(i)] != 0;
}

void Animator::SetTrigger(const std::string& name) {
    EnsureController();
    const int i = Parameter(name, ParameterKind::Trigger, "SetTrigger");
    // Setting it again before a transition uses it up changes nothing: the trigger is a flag, not
    // a count.
    if (i >= 0) values_[size_t(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    EnsureController();
    const int i = Parameter(name, ParameterKind::Trigger, "ResetTrigger");
    if (i >= 0) values_[size_t(i)] = 0;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const int i = Parameter(name, ParameterKind::Trigger, "IsTriggerSet");
    return i >= 0 && values_[size_t(i)] != 0;
}

// ---- States ---------------------------------------------------------------------------------

void Animator::Enter(int layer, int state, float offset) {
    LayerRun& run = layers_[size_t(layer)];
    // Both times start at the offset, so no event before it fires. `justEntered` lets one exactly
    // there through: at 0 it would otherwise wait for the next loop, or never fire on a clip that
    // does not loop.
    run.current = Playing{state, offset, offset, true};
    run.fading = false;
}

void Animator::BeginFade(int layer, int state, float seconds, float offset) {
    LayerRun& run = layers_[size_t(layer)];
    // Also keeps `fadeDuration` above zero, as AdvanceLayer divides by it.
    if (seconds <= 0) {
        Enter(layer, state, offset);
        return;
    }
    if (run.fading) {
        // Cutting into a fade: what shows now is frozen and fades out as a whole.
        std::copy(run.pose.begin(), run.pose.end(), run.frozen.begin());
        // State -1 tells AdvanceLayer to blend from `frozen`; neither of the earlier fade's states
        // plays on or fires events.
        run.fadingOut = Playing{};
    } else {
        // Copied with its time before `current` is replaced, so the old state goes on playing
        // while it fades out.
        run.fadingOut = run.current;
    }
    run.current = Playing{state, offset, offset, true};
    run.fading = true;
    // The new state's share is elapsed over duration: 0.05 s into a fade of 0.2 s it is 0.25.
    run.fadeElapsed = 0;
    run.fadeDuration = seconds;
}

void Animator::Play(const std::string& state, int layer) {
    if (!EnsureController()) return;
    if (layer < 0 || size_t(layer) >= layers_.size()) {
        Log::Error("Animator on '" + Owner()->Path() + "': Play: no layer " + std::to_string(layer));
        return;
    }
    const int index = controller_->layers[size_t(layer)].FindState(state);
    if (index < 0) {
        Log::Error("Animator on '" + Owner()->Path() + "': Play: no state '" + state + "' in layer '" +
                   controller_->layers[size_t(layer)].name + "'");
        return;
    }
    // Restarts the state even if the layer is already in it, and drops a fade in progress.
    Enter(layer, index, 0);
    if (layer == 0) UpdateCurrentStateField();
}

void Animator::CrossFade(const std::string& state, float seconds, int layer) {
    if (!EnsureController()) return;
    if (layer < 0 || size_t(layer) >= layers_.size()) {
        Log::Error("Animator on '" + Owner()->Path() + "': CrossFade: no layer " + std::to_string(layer));
        return;
    }
    const int index = controller_->layers[size_t(layer)].FindState(state);
    if (index < 0) {
        Log::Error("Animator on '" + Owner()->Path() + "': CrossFade: no state '" + state + "' in layer '" +
                   controller_->layers[size_t(layer)].name + "'");
        return;
    }
    BeginFade(layer, index, seconds, 0);
    if (layer == 0) UpdateCurrentStateField();
}

bool Animator::IsInState(const std::string& state, int layer) const {
    if (!controller_ || layer < 0 || size_t(layer) >= layers_.size()) return false;
    const int current = layers_[size_t(layer)].current.state;
    // Compared by index, so the short name and the full path both match. An unknown name gives -1,
    // which `current >= 0` keeps from matching.
    return current >= 0 && controller_->layers[size_t(layer)].FindState(state) == current;
}

std::string Animator::CurrentStateName(int layer) const {
    if (!controller_ || layer < 0 || size_t(layer) >= layers_.size()) return {};
    const int current = layers_[size_t(layer)].current.state;
    return current >= 0 ? controller_->layers[size_t(layer)].states[size_t(current)].fullPath : std::string();
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || size_t(layer) >= layers_.size()) return 0;
    return float(layers_[size_t(layer)].current.time);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && size_t(layer) < layers_.size() && layers_[size_t(layer)].fading;
}

void Animator::OnFrame() {
    if (!controller_) return;
    // A negative speed holds the figure rather than playing it backwards. Advance still runs with
    // 0 seconds, so transitions are tried and the pose is written while time stands still.
    Advance(std::max(0.0f, World::Current().time().deltaTime * speed));
}

REFLECT_TYPE(Animator) {
    FIELD(controller);
    FIELD(speed);
    FIELD(currentState);
    // Registered through PlayState because a pointer to Play would carry its layer parameter too,
    // without the default.
    t.Method("Play", &Animator::PlayState);
    METHOD(SetMoving);
    METHOD(SetAiming);
    METHOD(SetTrigger);
    METHOD(ResetTrigger);
}

} // namespace engine
