#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCodec.h"

namespace engine {

enum class MeshShape { Box, Cylinder, Wedge, Plane, Sphere };

// Shapes are written by name in scene data: "box", "cylinder", "wedge", "plane", "sphere".
template <>
struct FieldCodec<MeshShape> {
    static constexpr const char* kName = "shape name";
    static void Read(const Json& j, MeshShape& out, const LoadContext& ctx);
    static Json Write(const MeshShape& shape);
};

// Draws a mesh on its object with one material per sub-mesh. The mesh is either described by
// data (shape, size, segments) and built on first use, or given whole: as data in `mesh` (see
// MeshCodec.h, e.g. a body made of several boxes) or from code with SetMesh.
//   box: size is width, height, length; cylinder: size.x is the diameter, size.y the height;
//   wedge: as box, climbing towards +Z; plane: size.x by size.z; sphere: size.x is the diameter.
class MeshRenderer : public Behaviour {
public:
    MeshShape shape = MeshShape::Box;
    Vec3 size = Vec3::One();
    int segments = 12; // round shapes: faces around; plane: cells a side
    std::vector<MaterialRef> materials;
    // When set, drawn instead of the shape.
    MeshRef mesh;
    // A soft dark blob under the object on whatever is below it.
    bool castShadow = false;

    // The frame's drawing reads it; it has nothing of its own to do in the frame hooks.
    bool UsesFrameHooks() const override { return false; }

    // The mesh drawn: the one set from code, else the shape, rebuilt if its fields changed.
    const MeshRef& GetMesh();
    // Replaces the described shape; null goes back to it.
    void SetMesh(MeshRef newMesh);
    bool HasCustomMesh() const { return mesh != nullptr; }
    // The mesh of a described shape, built afresh.
    // `bevel` rounds the edges of a box or a cylinder (see MeshBuilder); other shapes have none.
    static MeshRef BuildShape(MeshShape shape, const Vec3& size, int segments, float bevel = 0);

    // The material of sub-mesh `index`: the last one when there are fewer materials than
    // sub-meshes, null when there are none.
    Material* GetMaterial(size_t index = 0) const;
    // Sets the first material, making the list if it was empty.
    void SetMaterial(MaterialRef material);
    void SetColor(const Color& color); // the first material's "_Color", made if needed

private:
    MeshRef builtMesh_;
    MeshShape builtShape_ = MeshShape::Box;
    Vec3 builtSize_;
    int builtSegments_ = 0;
};

} // namespace engine
