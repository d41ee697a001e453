/*
 * Holds a triangle mesh and builds its Bullet shape: a convex hull on a body, otherwise a triangle
 * mesh that owns its arrays. The setters check their input, refresh the bounds, raise the revision
 * and report the change. The revision is part of the shape key, which is how the world notices
 * that a built shape is stale. BuildShape checks and measures the arrays again, since reflection
 * can fill them without the setters.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/OwnedMeshShape.h"
#include "engine/physics/ShapeMargins.h"
#include "engine/physics/TriangleMath.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {
// An empty list passes, because 0 is a multiple of three and all_of holds for no elements; Valid
// adds the test for emptiness. With 4 vertices the accepted indices are 0 to 3.
bool IndicesValid(const std::vector<int>& triangles, size_t vertexCount) {
    if (triangles.size() % 3 != 0) return false;
    return std::all_of(triangles.begin(), triangles.end(), [&](int i) { return i >= 0 && size_t(i) < vertexCount; });
}
} // namespace

bool MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    if (!IndicesValid(triangles, vertices.size())) {
        Log::Error("MeshCollider: the triangle list needs three indices per triangle, each naming a vertex");
        return false;
    }
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    RecomputeBounds();
    // Without this, a new mesh with the same counts would give an equal key and the old shape
    // would stay in use.
    ++revision_;
    MarkShapeChanged();
    return true;
}

// The indices need no second check: they stay in range while the vertex count is unchanged.
bool MeshCollider::SetVertices(std::vector<Vec3> vertices) {
    if (vertices.size() != vertices_.size()) {
        Log::Error("MeshCollider: SetVertices needs as many vertices as the mesh has");
        return false;
    }
    vertices_ = std::move(vertices);
    RecomputeBounds();
    ++revision_;
    MarkShapeChanged();
    return true;
}

bool MeshCollider::Valid() const { return !triangles_.empty() && IndicesValid(triangles_, vertices_.size()); }

void MeshCollider::RecomputeBounds() {
    if (vertices_.empty()) {
        meshBounds_ = {};
        return;
    }
    // Starts at a real vertex, not at zero, so a mesh spanning x 2 to 5 does not get a box
    // reaching back to the origin.
    meshBounds_ = {vertices_[0], vertices_[0]};
    for (const Vec3& v : vertices_) {
        meshBounds_.min = {std::min(meshBounds_.min.x, v.x), std::min(meshBounds_.min.y, v.y), std::min(meshBounds_.min.z, v.z)};
        meshBounds_.max = {std::max(meshBounds_.max.x, v.x), std::max(meshBounds_.max.y, v.y), std::max(meshBounds_.max.z, v.z)};
    }
}

Collider::ShapeKey MeshCollider::CurrentShapeKey() const {
    ShapeKey key;
    key.values[0] = float(vertices_.size());
    key.values[1] = float(triangles_.size());
    key.revision = revision_;
    return key;
}

// The scale is baked into the coordinates, so a new scale needs a new shape. Null leaves the
// collider registered but out of the simulation.
std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale, bool onBody) {
    RecomputeBounds(); // the scene loader writes the arrays directly
    if (!Valid()) {
        if (!triangles_.empty()) Log::Error("MeshCollider on '" + (Owner() ? Owner()->Name() : std::string()) + "' has an invalid triangle list");
        return nullptr;
    }
    std::vector<float> coords;
    coords.reserve(vertices_.size() * 3);
    for (const Vec3& v : vertices_) {
        const Vec3 s = v.Scaled(scale);
        coords.insert(coords.end(), {s.x, s.y, s.z});
    }
    if (onBody) {
        // Bullet copies the hull's points, so coords may end with this call.
        auto hull = std::make_unique<btConvexHullShape>(coords.data(), int(vertices_.size()), int(3 * sizeof(float)));
        hull->optimizeConvexHull();
        const Vec3 extent = LocalBounds(scale).Extents();
        hull->setMargin(ConvexMarginFor(std::min({extent.x, extent.y, extent.z})));
        return hull;
    }
    // The coordinates are handed over, but the triangle list is copied because ClosestPointLocal
    // and later builds still need it.
    return std::make_unique<OwnedMeshShape>(std::make_unique<TriangleMeshData>(std::move(coords), triangles_));
}

// A negative scale swaps the corners, so each axis is sorted again: x from 1 to 3 scaled by -2
// becomes -6 to -2.
Bounds MeshCollider::LocalBounds(const Vec3& scale) const {
    const Vec3 a = meshBounds_.min.Scaled(scale), b = meshBounds_.max.Scaled(scale);
    return {{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
            {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
}

// Tests every triangle, so the cost grows with the mesh. Without a valid mesh the point itself
// comes back.
Vec3 MeshCollider::ClosestPointLocal(const Vec3& p, const Vec3& scale) const {
    if (!Valid()) return p;
    Vec3 best = p;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const Vec3 q = ClosestPointOnTriangle(p, vertices_[size_t(triangles_[i])].Scaled(scale),
                                              vertices_[size_t(triangles_[i + 1])].Scaled(scale),
                                              vertices_[size_t(triangles_[i + 2])].Scaled(scale));
        const float d = (q - p).LengthSquared();
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

// Registers the two arrays but not the bounds or the revision, which are derived while running.
struct MeshColliderReflection {
    static void Fields(TypeBuilder<MeshCollider>& t) {
        t.Field("vertices", &MeshCollider::vertices_);
        t.Field("triangles", &MeshCollider::triangles_);
    }
};

REFLECT_TYPE(MeshCollider) {
    t.Base<Collider>();
    MeshColliderReflection::Fields(t);
}

} // namespace engine
