#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
}

World::World()
    : scheduler_(time_),
      prefs_(std::make_unique<PrefsStore>()),
      input_(std::make_unique<Input>()),
      activeScene_(std::make_unique<Scene>("Untitled", -1)),
      persistentScene_(std::make_unique<Scene>("Persistent", -1)) {
    previous_ = gCurrent;
    gCurrent = this;
    activeScene_->running_ = true;
    persistentScene_->running_ = true;
    scenes_ = std::make_unique<SceneManager>(*this);
    resources_ = std::make_unique<ResourceLibrary>();
}

World::~World() {
    UnloadScene(*activeScene_);
    UnloadScene(*persistentScene_);
    services_.clear();
    scenes_.reset();
    prefs_->Close();
    gCurrent = previous_;
}

World& World::Current() {
    assert(gCurrent && "no world is running");
    return *gCurrent;
}

bool World::Exists() { return gCurrent != nullptr; }

PrefsStore& PrefsStore::Instance() { return World::Current().Prefs(); }

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    return AddToWorld(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject* World::AddToWorld(std::unique_ptr<SceneObject> root, SceneObject* parent, Scene* scene) {
    SceneObject* raw = root.get();
    if (parent) {
        parent->AdoptChild(std::move(root), parent->children_.size());
    } else {
        Scene& target = scene ? *scene : *activeScene_;
        target.AdoptRoot(std::move(root), target.roots_.size());
    }
    raw->PropagateActivation();
    return raw;
}

void World::Destroy(SceneObject* object) {
    if (!object || object->pendingDestroy_) return;
    object->VisitDepthFirst([](SceneObject& o) {
        o.pendingDestroy_ = true;
        for (auto& c : o.components_) c->pendingDestroy_ = true;
    });
    pendingObjectDestroys_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    pendingComponentDestroys_.emplace_back(component);
}

void World::MarkPersistent(SceneObject* object) {
    if (!object || object->scene_ == persistentScene_.get()) return;
    if (object->activeInHierarchy_) ActiveObjectMoved();
    // Only the object and its children survive, not whatever it happens to sit under.
    if (object->parent_) object->SetParent(nullptr, true);
    std::unique_ptr<SceneObject> owned = object->scene_ ? object->scene_->ReleaseRoot(object) : nullptr;
    if (!owned) return;
    persistentScene_->AdoptRoot(std::move(owned), persistentScene_->roots_.size());
}

SceneObject* World::FindByName(std::string_view name, bool includeInactive) {
    SceneObject* found = nullptr;
    SearchObjects([&](SceneObject& o) {
        if (o.Name() == name && (includeInactive || o.activeInHierarchy())) found = &o;
        return found != nullptr;
    });
    return found;
}

SceneObject* World::FindByPath(std::string_view path) {
    if (SceneObject* o = activeScene_->FindPath(path)) return o;
    return persistentScene_->FindPath(path);
}

SceneObject* World::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    SearchObjects([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.Tag() == tag) found = &o;
        return found != nullptr;
    });
    return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    VisitObjects([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.Tag() == tag) found.push_back(&o);
    });
    return found;
}

// Dispatch lists ---------------------------------------------------------------------------------

void World::BehaviourBecameLive(Behaviour& b) {
    b.liveIndex_ = int(live_.size());
    live_.push_back(&b);
    if (!b.started_ && !b.firstFrameQueued_) {
        b.firstFrameQueued_ = true;
        pendingFirstFrame_.emplace_back(&b);
    }
}

void World::BehaviourStoppedLive(Behaviour& b) {
    if (b.liveIndex_ < 0) return;
    live_[size_t(b.liveIndex_)] = nullptr;
    b.liveIndex_ = -1;
    ++liveTombstones_;
}

void World::CompactLive() {
    if (liveTombstones_ == 0) return;
    size_t out = 0;
    for (Behaviour* b : live_) {
        if (!b) continue;
        b->liveIndex_ = int(out);
        live_[out++] = b;
    }
    live_.resize(out);
    liveTombstones_ = 0;
}

// Visits the behaviours that were live and started when the loop began, skipping any that stop
// being live or are marked for destruction meanwhile.
template <class F>
void World::ForEachLive(F&& call) {
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = live_[i];
        if (!b || !b->started_ || b->pendingDestroy_ || b->Owner()->pendingDestroy_) continue;
        call(*b);
    }
}

template <class F>
void World::ForEachFrameHook(F&& call) {
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = live_[i];
        if (!b || !b->frameHooks_ || !b->started_ || b->pendingDestroy_ || b->Owner()->pendingDestroy_) continue;
        call(*b);
    }
}

template <class F>
void World::ForEachService(F&& call) {
    std::vector<WorldService*> services;
    services.reserve(services_.size());
    for (auto& [type, service] : services_) services.push_back(service.get());
    for (WorldService* s : services) call(*s);
}

void World::RunPendingFirstFrames() {
    // A first-frame hook may bring more behaviours to life; they start in the same turn.
    for (int round = 0; round < 64 && !pendingFirstFrame_.empty(); ++round) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pendingFirstFrame_);
        for (Ref<Behaviour>& ref : batch) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            b->firstFrameQueued_ = false;
            if (!b->live_ || b->started_ || b->pendingDestroy_ || b->Owner()->pendingDestroy_) continue;
            b->started_ = true;
            b->OnFirstFrame();
        }
    }
}

void World::RunPhysicsSteps() {
    physicsAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    int steps = 0;
    while (physicsAccumulator_ + 1e-9 >= step && steps < time_.maxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        RunPendingFirstFrames();
        const float frameDelta = time_.deltaTime;
        time_.deltaTime = time_.fixedDeltaTime;
        time_.inPhysicsStep = true;
        ForEachFrameHook([](Behaviour& b) { b.OnPhysicsStep(); });
        if (physics_) {
            physics_->Step(time_.fixedDeltaTime);
            physics_->DispatchEvents();
        }
        time_.inPhysicsStep = false;
        time_.deltaTime = frameDelta;
    }
    // A machine that cannot keep up drops the backlog instead of spiralling.
    if (steps == time_.maxPhysicsStepsPerFrame) physicsAccumulator_ = std::min(physicsAccumulator_, step);
}

// The frame, in order:
//   1. time: the clocks advance (scaled time clamped to maximumDeltaTime, times timeScale)
//   2. input: events queued by the platform and by scripts become this frame's input state,
//      and services see it (the UI's clicks and typing run their bindings here), then
//      services read what it came to (the driver's controls)
//   3. pending OnFirstFrame calls
//   4. physics steps, as many fixed 0.02 s steps as scaled time owes (capped per frame); each
//      runs OnPhysicsStep on every live behaviour, one simulation step, then the zone and
//      impact events buffered during that step
//   5. OnFrame
//   6. CallLater calls that are due, then timed sequences whose wait is over
//   7. OnLateFrame
//   8. deferred destroys (OnDeactivated, then OnDestroyed)
//   9. services' end of frame, then a pending scene switch
//  10. the store writes the keys changed this frame
//  11. render: the front-end draws the world once RunFrame returns
void World::RunFrame(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0f);
    time_.unscaledDeltaTime = realSeconds;
    time_.deltaTime = std::min(realSeconds, time_.maximumDeltaTime) * std::max(time_.timeScale, 0.0f);
    time_.time += time_.deltaTime;
    time_.unscaledTime += realSeconds;
    ++time_.frameCount;

    input_->BeginFrame();
    ForEachService([](WorldService& s) { s.OnInput(); });
    ForEachService([](WorldService& s) { s.OnInputRouted(); });
    RunPendingFirstFrames();
    RunPhysicsSteps();
    RunPendingFirstFrames();
    ForEachFrameHook([](Behaviour& b) { b.OnFrame(); });
    scheduler_.Update();
    ForEachFrameHook([](Behaviour& b) { b.OnLateFrame(); });
    ProcessDestroys();
    ForEachService([](WorldService& s) { s.OnFrameEnd(); });
    scenes_->ProcessPendingSwitch();
    ProcessDestroys();
    CompactLive();
    prefs_->Flush();
}

void World::NotifyAppPause(bool paused) {
    ForEachLive([paused](Behaviour& b) { b.OnAppPause(paused); });
    // A phone may end a backgrounded game without another word, and a backup taken then may
    // copy the store's main file alone.
    if (paused) prefs_->Checkpoint();
}

// Destruction ----------------------------------------------------------------------------------

void World::TearDown(SceneObject& object) {
    object.VisitDepthFirst([](SceneObject& o) { o.tearingDown_ = true; });
    object.PropagateActivation();
    object.VisitDepthFirst([this](SceneObject& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get())) b->Destroyed(*this);
        }
    });
}

void World::ProcessDestroys() {
    for (size_t i = 0; i < pendingComponentDestroys_.size(); ++i) {
        Component* c = pendingComponentDestroys_[i].Get();
        if (!c) continue;
        SceneObject* owner = c->Owner();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            b->SetLive(false, *this);
            b->Destroyed(*this);
        } else if (c->objectActive_) {
            c->objectActive_ = false;
            c->OnObjectDeactivated();
        }
        registry_.Leave(*c);
        auto& list = owner->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
    }
    pendingComponentDestroys_.clear();

    // Hooks run during teardown may destroy more objects; they join this same pass.
    for (size_t i = 0; i < pendingObjectDestroys_.size(); ++i) {
        SceneObject* o = pendingObjectDestroys_[i].Get();
        if (!o) continue;
        TearDown(*o);
        if (o->parent_) o->parent_->ReleaseChild(o).reset();
        else if (o->scene_) o->scene_->ReleaseRoot(o).reset();
    }
    pendingObjectDestroys_.clear();
}

void World::UnloadScene(Scene& scene) {
    // Teardown hooks may move roots out (MarkPersistent) or add new ones; when the list shifts,
    // go round again so no root is freed without its hooks (tearing down twice runs nothing).
    for (size_t i = 0; i < scene.roots_.size(); ++i) {
        SceneObject* root = scene.roots_[i].get();
        TearDown(*root);
        if (i >= scene.roots_.size() || scene.roots_[i].get() != root) i = size_t(-1);
    }
    scene.roots_.clear();
}

void World::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
    UnloadScene(*activeScene_);
    activeScene_ = std::move(scene);
    activeScene_->running_ = true;
    activeSceneStartFrame_ = time_.frameCount;
    ++activeSceneRun_;
    // A root's hooks may move it to the persistent set (or elsewhere); when the list shifts, go
    // round again so the roots after it are still activated.
    auto& roots = activeScene_->roots_;
    for (size_t i = 0; i < roots.size(); ++i) {
        SceneObject* root = roots[i].get();
        root->PropagateActivation();
        if (i >= roots.size() || roots[i].get() != root) i = size_t(-1);
    }
    // A scene load is a natural pause in play: everything saved so far goes into the store's
    // main file, not only its write-ahead log.
    prefs_->Checkpoint();
}

} // namespace engine
