/*
 * Picks the mesh and materials an object is drawn with. A mesh in `mesh` wins; otherwise GetMesh
 * builds one from shape, size and segments and keeps it beside the values it was built from,
 * remaking it when one of them differs. The setters edit the same public fields that scene data
 * fills.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {
// In the order of MeshShape: Read casts a position to the enum and Write indexes by it, so the two
// lists must change together.
constexpr const char* kShapeNames[] = {"box", "cylinder", "wedge", "plane", "sphere"};
}

void FieldCodec<MeshShape>::Read(const Json& j, MeshShape& out, const LoadContext& ctx) {
    std::string name;
    FieldCodec<std::string>::Read(j, name, ctx);
    for (size_t i = 0; i < std::size(kShapeNames); ++i) {
        if (name == kShapeNames[i]) {
            out = MeshShape(i);
            return;
        }
    }
    ctx.Fail("unknown shape '" + name + "'; expected box, cylinder, wedge, plane or sphere");
}

Json FieldCodec<MeshShape>::Write(const MeshShape& shape) { return kShapeNames[size_t(shape)]; }

MeshRef MeshRenderer::BuildShape(MeshShape shape, const Vec3& size, int segments, float bevel) {
    switch (shape) {
    case MeshShape::Box: return MeshBuilder::Box(size, bevel);
    case MeshShape::Cylinder: return MeshBuilder::Cylinder(size.x * 0.5f, size.y, segments, bevel);
    case MeshShape::Wedge: return MeshBuilder::Wedge(size);
    case MeshShape::Plane: return MeshBuilder::Plane(size.x, size.z, segments);
    // The last count is half the segments but at least 2: 12 gives 6, 3 gives 2.
    case MeshShape::Sphere: return MeshBuilder::Sphere(size.x * 0.5f, segments, std::max(2, segments / 2));
    }
    return MeshBuilder::Box(size);
}

const MeshRef& MeshRenderer::GetMesh() {
    if (mesh) return mesh;
    if (builtMesh_ && builtShape_ == shape && builtSize_ == size && builtSegments_ == segments) return builtMesh_;
    builtMesh_ = BuildShape(shape, size, segments);
    builtShape_ = shape;
    builtSize_ = size;
    builtSegments_ = segments;
    return builtMesh_;
}

void MeshRenderer::SetMesh(MeshRef newMesh) { mesh = std::move(newMesh); }

Material* MeshRenderer::GetMaterial(size_t index) const {
    if (materials.empty()) return nullptr;
    // The empty check above keeps size() - 1 from wrapping round; the entry found may itself be
    // null.
    return materials[std::min(index, materials.size() - 1)].get();
}

void MeshRenderer::SetMaterial(MaterialRef material) {
    if (materials.empty()) materials.push_back(std::move(material));
    else materials[0] = std::move(material);
}

void MeshRenderer::SetColor(const Color& color) {
    if (materials.empty() || !materials[0]) SetMaterial(std::make_shared<Material>());
    // Materials are held by shared pointer, so other holders of this one change colour too.
    materials[0]->SetColor(color);
    materials[0]->transparent = color.a < 1.0f;
}

REFLECT_TYPE(MeshRenderer) {
    FIELD(shape);
    FIELD(size);
    FIELD(segments);
    FIELD(materials);
    FIELD(mesh);
    FIELD(castShadow);
}

} // namespace engine
