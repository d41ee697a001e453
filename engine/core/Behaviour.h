#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TimedSequence.h"
#include "engine/math/Vec3.h"

namespace engine {

class Collider;
class World;

// What a behaviour learns about a solid contact.
struct Impact {
    Collider* otherCollider = nullptr;
    SceneObject* otherObject = nullptr;
    Vec3 point;
    Vec3 normal;
    Vec3 relativeVelocity;
};

// What a behaviour learns about a pointer press or drag, in screen pixels.
struct PointerEvent {
    Vec3 position; // x, y in pixels from the top left
    Vec3 delta;    // movement since the last drag event
    int pointerId = 0;
};

// A component with an enabled flag and the hooks the engine calls. The lifecycle contract:
// - OnCreated: once, the first time the object is active in the hierarchy (enabled or not).
// - OnActivated / OnDeactivated: whenever the behaviour becomes / stops being both enabled and
//   active in the hierarchy. On creation each behaviour gets OnCreated then OnActivated.
// - OnFirstFrame: once, before the first frame or physics step in which it is live; never if it
//   stopped being live before then.
// - OnFrame, OnLateFrame, OnPhysicsStep and the event hooks run only while live, after
//   OnFirstFrame.
// - OnDestroyed: once, when a created behaviour is destroyed (after OnDeactivated).
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsLive() const { return live_; }
    bool HasRunFirstFrame() const { return started_; }

    // Timed sequences owned by this behaviour; they end when its object is deactivated.
    uint64_t StartSequence(TimedSequence sequence);
    void StopSequence(uint64_t id);
    void StopAllSequences();
    // Calls the reflected method of this behaviour by name after `seconds` of scaled time.
    void CallLater(const std::string& method, double seconds);
    void CancelCallLater(const std::string& method);
    bool IsCallLaterPending(const std::string& method) const;

    virtual void OnCreated() {}
    virtual void OnActivated() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnZoneEnter(Collider&) {}
    virtual void OnZoneStay(Collider&) {}
    virtual void OnZoneExit(Collider&) {}
    virtual void OnImpact(const Impact&) {}
    virtual void OnDeactivated() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDragged(const PointerEvent&) {}

protected:
    // For a behaviour that overrides none of OnPhysicsStep, OnFrame and OnLateFrame (a renderer,
    // a sound source): the frame loop passes it by without a call. A city holds thousands.
    void SkipFrameHooks() { frameHooks_ = false; }

private:
    friend class World;
    friend class SceneObject;
    friend class Scheduler;
    // The lifecycle's steps, each written once; the world and the objects call them as the
    // hierarchy changes.
    void Create();                          // OnCreated, the first time only
    void UpdateLive(World& world);          // live exactly when enabled, active and not going
    void SetLive(bool live, World& world);  // OnActivated / OnDeactivated on a change
    void Destroyed(World& world);           // its sequences end, then OnDestroyed once
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool firstFrameQueued_ = false;
    bool frameHooks_ = true;
    int liveIndex_ = -1;     // place in the world's dispatch list while live
    int sequenceCount_ = 0;  // running timed sequences, so deactivation can skip the scheduler
};

} // namespace engine
