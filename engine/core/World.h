#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class PrefsStore;
class Input;
class SceneManager;
class ResourceLibrary;

// The physics engine plugs in here; the world calls it at the physics turn of each frame.
class PhysicsSimulation {
public:
    virtual ~PhysicsSimulation() = default;
    virtual void Step(float seconds) = 0;
    // Zone and impact events found during the step, delivered after it.
    virtual void DispatchEvents() = 0;
};

// Long-lived engine or platform services owned by the world (the scene loader, the room client).
class WorldService {
public:
    virtual ~WorldService() = default;
    // Called once per frame at the input turn, once this frame's input is in place (the UI
    // routes pointers and typing here).
    virtual void OnInput() {}
    // Called at the input turn once every service has had OnInput: what the UI made of this
    // frame's pointers (which buttons are held) is in place, before any physics step.
    virtual void OnInputRouted() {}
    // Called once per frame at the scene-switch turn, before the switch itself.
    virtual void OnFrameEnd() {}
};

// The running game: the active scene, the persistent objects, the clocks and the frame loop.
// One world is current at a time; behaviours reach it through World::Current().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    PrefsStore& Prefs() { return *prefs_; }
    Input& input() { return *input_; }
    SceneManager& Scenes() { return *scenes_; }
    ResourceLibrary& Resources() { return *resources_; }

    Scene& ActiveScene() { return *activeScene_; }
    Scene& PersistentScene() { return *persistentScene_; }

    // A new object, active, at the root of the active scene (or under `parent`).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Puts a built tree into the running world under `parent` (or as a root of `scene`, by
    // default the active one) and activates it: OnCreated/OnActivated run before this returns.
    SceneObject* AddToWorld(std::unique_ptr<SceneObject> root, SceneObject* parent = nullptr,
                            Scene* scene = nullptr);
    // Deferred to the end of the frame.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Moves the object (made a root, keeping its pose) to the persistent set that survives
    // scene loads.
    void MarkPersistent(SceneObject* object);

    // The components of type T (derived types included) on objects active in the running
    // world, in scene order: what FindAllComponents<T>() finds, kept current as the scene
    // changes rather than searched for, so it costs what it returns. The list stays valid until
    // the scene next changes; walk a copy to change the scene on the way.
    template <class T>
    const std::vector<T*>& ActiveComponents() {
        return registry_.Active<T>();
    }

    // Look-ups over the active scene, then the persistent set, in scene order. Each walks the
    // scene, so they are for setting up and one-off uses; nothing that runs every frame should
    // need them.
    SceneObject* FindByName(std::string_view name, bool includeInactive = false);
    SceneObject* FindByPath(std::string_view path);
    SceneObject* FindWithTag(std::string_view tag);
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
    template <class T>
    T* FindComponent(bool includeInactive = false) {
        T* found = nullptr;
        SearchObjects([&](SceneObject& o) {
            if (includeInactive || o.activeInHierarchy()) found = o.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAllComponents(bool includeInactive = false) {
        std::vector<T*> found;
        VisitObjects([&](SceneObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (const auto& c : o.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        });
        return found;
    }
    // Every object, inactive ones too, in scene order.
    template <class F>
    void VisitObjects(F&& visit) {
        SearchObjects([&visit](SceneObject& o) {
            visit(o);
            return false;
        });
    }
    // Objects visited by the searches above since the world began (the indexes' one walk per
    // kind included): the check that nothing run every frame walks the scene.
    uint64_t ObjectsVisitedBySearches() const { return objectsVisited_; }

    // Runs one frame of `realSeconds` of real time.
    void RunFrame(float realSeconds);
    void SetPhysics(std::unique_ptr<PhysicsSimulation> physics) { physics_ = std::move(physics); }
    PhysicsSimulation* Physics() { return physics_.get(); }

    // Going to the background (true) or coming back (false): behaviours get OnAppPause and the
    // store is written.
    void NotifyAppPause(bool paused);

    // Swaps the active scene for a new, fully built one (the scene manager's switch).
    void ReplaceActiveScene(std::unique_ptr<Scene> scene);
    uint64_t ActiveSceneStartFrame() const { return activeSceneStartFrame_; }
    // Counts the scenes that have become active: each load, a reload of the same scene
    // included, is a run of its own with a number no earlier run had.
    uint64_t ActiveSceneRun() const { return activeSceneRun_; }
    // False from a switch at a frame's end until the scene has run a frame of its own: its
    // behaviours have not set it up yet (labels in the player's language, the loading bar's
    // progress, the camera behind the car), so there is nothing fit to draw.
    bool ActiveSceneHasRunAFrame() const { return time_.frameCount > activeSceneStartFrame_; }

    template <class T>
    T& Service() {
        auto it = services_.find(typeid(T));
        if (it == services_.end()) it = services_.emplace(typeid(T), std::make_unique<T>()).first;
        return static_cast<T&>(*it->second);
    }

    // Dispatch bookkeeping used by the objects' activation changes.
    void BehaviourBecameLive(Behaviour& b);
    void BehaviourStoppedLive(Behaviour& b);
    size_t LiveBehaviourCount() const { return live_.size() - liveTombstones_; }
    // Index bookkeeping: a component joins the active set with its object's activation (or by
    // being added to an active object) and leaves with its deactivation or removal; a move of
    // an active object in the hierarchy changes the order of what is listed.
    void ComponentJoined(Component& c) { registry_.Join(c); }
    void ComponentLeft(Component& c) { registry_.Leave(c); }
    void ActiveObjectMoved() { registry_.OrderChanged(); }

    // Number of objects whose destruction waits for the end of the frame.
    size_t PendingDestroyCount() const { return pendingObjectDestroys_.size() + pendingComponentDestroys_.size(); }

private:
    // Depth first over the active scene, then the persistent set, until `visit` returns true.
    template <class F>
    void SearchObjects(F&& visit) {
        for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
            for (size_t i = 0; i < scene->roots_.size(); ++i)
                if (SearchFrom(*scene->roots_[i], visit)) return;
        }
    }
    template <class F>
    bool SearchFrom(SceneObject& object, F& visit) {
        ++objectsVisited_;
        if (visit(object)) return true;
        for (size_t i = 0; i < object.children_.size(); ++i)
            if (SearchFrom(*object.children_[i], visit)) return true;
        return false;
    }
    template <class F>
    void ForEachLive(F&& call);
    // The same for the frame hooks, past the behaviours that have none.
    template <class F>
    void ForEachFrameHook(F&& call);
    // Services may be created while services run (a click that goes online), so the turn
    // walks a copy of the list.
    template <class F>
    void ForEachService(F&& call);
    void RunPendingFirstFrames();
    void RunPhysicsSteps();
    void ProcessDestroys();
    void TearDown(SceneObject& object);
    void UnloadScene(Scene& scene);
    void CompactLive();

    Time time_;
    Scheduler scheduler_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<ResourceLibrary> resources_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<PhysicsSimulation> physics_;
    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<Behaviour*> live_;
    size_t liveTombstones_ = 0;
    std::vector<Ref<Behaviour>> pendingFirstFrame_;
    std::vector<Ref<SceneObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    double physicsAccumulator_ = 0;
    uint64_t activeSceneStartFrame_ = 0;
    uint64_t activeSceneRun_ = 0;
    World* previous_ = nullptr;
    ComponentRegistry registry_{*this};
    uint64_t objectsVisited_ = 0;
};

} // namespace engine
