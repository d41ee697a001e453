#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"

namespace engine {
class MeshRenderer;
}

// A mesh that wheels press down where they pass (a dirt road): while a collider tagged
// "DirtRoad" stays in its trigger, the vertices around that collider's object sink. Each
// deformable object works on its own copy of the mesh, so the others that share it stay whole.
class DeformableGO : public engine::Behaviour {
public:
    float maxDeformDelta = 1;                  // object-space units a vertex sinks per press
    float radius = 0.5f;                       // object-space reach of a press
    engine::Ref<engine::MeshRenderer> mf;      // the renderer holding the mesh
    std::vector<engine::Vec3> vertices;        // the working copy of the mesh's vertices
    engine::Ref<engine::SceneObject> trans;    // the object itself

    // Moves every vertex within `radius` of `point` (world) by `dir` × maxDeformDelta; the
    // direction is taken as it is, in the object's space.
    void PressMesh(const engine::Vec3& point, const engine::Vec3& dir);

    void OnCreated() override;
    void OnZoneStay(engine::Collider& other) override;
};
