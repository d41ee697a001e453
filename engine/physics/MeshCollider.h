#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A triangle mesh in its object's frame. Static mesh colliders collide with every triangle;
// on a rigid body (kinematic or not) the mesh is reduced to its convex hull. A static mesh is a
// surface, not a volume: as a trigger it reports what crosses its triangles, not what sits
// inside a closed mesh.
class MeshCollider : public Collider {
public:
    // False (with a logged error, the mesh left as it was) when the index count is not a
    // multiple of three or an index names no vertex.
    bool SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    // Moves the vertices of the current mesh; false unless the count matches.
    bool SetVertices(std::vector<Vec3> vertices);
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    // Box around the vertices in the object's frame, before scale.
    const Bounds& MeshBounds() const { return meshBounds_; }

protected:
    ShapeKey CurrentShapeKey() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool onBody) override;
    Vec3 ShapeOrigin(const Vec3&) const override { return {}; }
    Bounds LocalBounds(const Vec3& scale) const override;
    Vec3 ClosestPointLocal(const Vec3& localPoint, const Vec3& scale) const override;

private:
    friend struct MeshColliderReflection;
    bool Valid() const;
    void RecomputeBounds();

    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    Bounds meshBounds_;
    uint64_t revision_ = 0;
};

} // namespace engine
