#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
} // namespace engine
class EndLevelScript;

// How far from the stop's centre the car may stand, in metres along the world's x axis (x) and
// along its z axis (y).
struct BusStopTolerance {
    float x = 0;
    float y = 0;
    static void Reflect(engine::StructBuilder<BusStopTolerance>& s) { s.Field("x", &BusStopTolerance::x).Field("y", &BusStopTolerance::y); }
};

// The bay on the road where the bus must stop. Inside it the car is braked every physics step;
// standing still within the tolerance ends the level, after which the car's drag rises until it
// stays put. The box under the area tints while anything is inside, and a marker floats over
// the bay until the car arrives.
class BusStopAreaScript : public engine::Behaviour {
public:
    static constexpr float kStoppedSpeed = 0.001f; // m/s: slower than this is standing still
    static constexpr float kDragStep = 0.07f;      // added each physics step once stopped
    static constexpr float kDragLimit = 12.0f;

    BusStopTolerance tolarance;
    float maxSpeed = 0;              // m/s: a stop counts below it
    float areaFriction = 0;          // damping of the whole bay, per physics step
    float tolaranceAreaFriction = 0; // more of it within the tolerance and below maxSpeed
    // Kept for the scene data; the game does not use them.
    float angleDifferenceTolarance = 0;
    bool showArea = false;
    bool debug = true;
    float markerEffectDirection = 1;
    float markerEffectHeight = 0;
    float markerEffectSpeed = 0;
    bool converted = false;

    bool showOnEnter = false; // show the area's own mesh while the car is in it off the mark
    engine::Color entercolor;
    engine::Color exitcolor;
    engine::Ref<engine::MeshRenderer> mr;
    bool disabled = true;
    bool closed = false;
    bool marketEnabled = false;
    engine::Vec3 markerCurrent;
    engine::Ref<engine::SceneObject> markerTransform;
    engine::Ref<engine::SceneObject> Cube;
    engine::Ref<EndLevelScript> endLevel;
    bool SlowCar = false;
    float RigidDrag = 1;
    engine::Ref<engine::Rigidbody> carRigid;

    void Activate();
    void Deactivate();
    void StopDetected(engine::SceneObject* collider, float dx, float dy, float dz);
    void ShowMarker();
    void HideMarker();

    void OnCreated() override;
    void OnZoneEnter(engine::Collider& other) override;
    void OnZoneStay(engine::Collider& other) override;
    void OnZoneExit(engine::Collider& other) override;
    void OnPhysicsStep() override;

private:
    void Tint(const engine::Color& color);
};
