#pragma once
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine {

// Bullet's triangle mesh shape only points at its vertex and index arrays; this one owns them,
// so a retired shape never outlives its data.
struct TriangleMeshData {
    TriangleMeshData(std::vector<float> vertexCoords, std::vector<int> triangleIndices)
        : vertices(std::move(vertexCoords)),
          indices(std::move(triangleIndices)),
          array(int(indices.size() / 3), indices.data(), 3 * int(sizeof(int)), int(vertices.size() / 3),
                vertices.data(), 3 * int(sizeof(float))) {}
    std::vector<float> vertices; // x, y, z per vertex, metres
    std::vector<int> indices;    // three per triangle
    btTriangleIndexVertexArray array;
};

struct TriangleMeshDataHolder {
    std::unique_ptr<TriangleMeshData> data;
};

class OwnedMeshShape : private TriangleMeshDataHolder, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<TriangleMeshData> meshData)
        : TriangleMeshDataHolder{std::move(meshData)}, btBvhTriangleMeshShape(&data->array, true) {}
};

} // namespace engine
