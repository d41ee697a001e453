/*
 * Gives the object its own copy of the mesh at creation, then lowers vertices of that copy for as
 * long as a DirtRoad collider stays in the trigger. Presses add up in the vertices field, which is
 * written back to the mesh whole after each one.
 */
#include "driving/DeformableGO.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

void DeformableGO::OnCreated() {
    trans = Owner();
    mf = Owner()->GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* renderer = mf.Get();
    const engine::MeshRef shared = renderer ? renderer->GetMesh() : nullptr;
    if (!shared) {
        engine::Log::Error("DeformableGO on '" + Owner()->Path() + "' needs a MeshRenderer with a mesh");
        return;
    }
    // The copy carries every attribute of the original (sub-meshes and bounds too).
    auto own = std::make_shared<engine::Mesh>(*shared);
    vertices = own->Positions();
    renderer->SetMesh(std::move(own));
}

void DeformableGO::OnZoneStay(engine::Collider& other) {
    if (other.Owner()->Tag() != "DirtRoad") return;
    engine::MeshRenderer* renderer = mf.Get();
    if (!renderer || !renderer->HasCustomMesh()) return;
    PressMesh(other.Owner()->WorldPosition(), {0, -1, 0});
    engine::Mesh& mesh = *renderer->mesh;
    mesh.SetPositions(vertices);
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

void DeformableGO::PressMesh(const engine::Vec3& point, const engine::Vec3& dir) {
    // Radius and vertices are in object space, so the point is brought there too. There is no
    // falloff: with radius 0.5, a vertex 0.5 away sinks the full step and one 0.6 away stays put.
    const engine::Vec3 local = Owner()->InverseTransformPoint(point);
    for (engine::Vec3& v : vertices)
        if (engine::Distance(local, v) <= radius) v += dir * maxDeformDelta;
}

REFLECT_TYPE(DeformableGO) {
    FIELD(maxDeformDelta);
    FIELD(radius);
    FIELD(mf);
    FIELD(vertices);
    FIELD(trans);
}
