/*
 * Turns a JSON mesh description into a Mesh and writes a mesh out as a few counts. Read first
 * looks for a live mesh with the same description text in the current world; on a miss, ReadNew
 * has ReadPart check and build each shape, Combine merges the parts into one mesh, and SpendOn
 * charges its size to the load. The new mesh is then kept for the next reader. Errors go through
 * the context's Fail, and the code after each check relies on Fail not returning.
 */
#include "engine/render/MeshCodec.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

constexpr int kMaxSegments = 256;
constexpr int kMaxSubMeshes = 16;
// Checked before any part is built. With at most 16 sub-meshes, Combine's pass over the parts for
// each sub-mesh stays short.
constexpr size_t kMaxParts = 256;
// Kept small because MeshBuilder::Outline compares its edges pair by pair and rescans the
// remaining corners for each ear it clips.
constexpr size_t kMaxOutlinePoints = 64;

// One shape and where it goes. By the time Combine sees it, `mesh` must not be null, since it is
// dereferenced unchecked.
struct Part {
    MeshRef mesh;
    Vec3 position;
    Quat rotation;
    int subMesh = 0;
    float uvRect[4] = {0, 0, 1, 1}; // where the shape's own 0..1 coordinates land
    // Also the switch between the two mappings: at 0, Combine uses `uvRect`.
    float uvMetres = 0;             // > 0: coordinates projected from positions instead
};

// Texture coordinates from a placed vertex, one picture every `metres`, projected along the
// face's main axis and turned so the picture (stored top row first) stands upright and
// unmirrored seen from outside: on the sides and ends its top is up, on top its top faces +Z.
MeshUv Projected(const Vec3& p, const Vec3& n, float metres) {
    const float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    // On a tie x wins, then z over y, so a slope at exactly 45 degrees is mapped as a side, not as
    // a top. v is negated because y grows upwards while picture rows run downwards: a point 3 m up
    // with 2 m per picture gets v = -1.5. Coordinates therefore run outside 0..1.
    if (ax >= ay && ax >= az) return {(n.x > 0 ? p.z : -p.z) / metres, -p.y / metres};
    if (az >= ay) return {(n.z > 0 ? -p.x : p.x) / metres, -p.y / metres};
    return {p.x / metres, (n.y > 0 ? -p.z : p.z) / metres};
}

// An outline's corners: [z, y] or [z, y, inset], in metres.
std::vector<MeshBuilder::OutlinePoint> ReadOutline(const Json& j, const LoadContext& ctx) {
    if (!j.is_array() || j.size() < 3 || j.size() > kMaxOutlinePoints)
        ctx.Fail("expected a list of 3 to " + std::to_string(kMaxOutlinePoints) + " corners [z, y] or [z, y, inset]");
    std::vector<MeshBuilder::OutlinePoint> points;
    for (size_t i = 0; i < j.size(); ++i) {
        // A copy for each corner, so that an error names the exact place, such as "outline[2]"
        // after the parent's field.
        LoadContext corner = ctx;
        corner.field = ctx.field + "[" + std::to_string(i) + "]";
        const Json& p = j[i];
        if (!p.is_array() || p.size() < 2 || p.size() > 3) corner.Fail("expected a corner [z, y] or [z, y, inset]");
        // The third value stays 0 when a corner gives only [z, y], which means no inset.
        float v[3] = {0, 0, 0};
        for (size_t k = 0; k < p.size(); ++k) FieldCodec<float>::Read(p[k], v[k], corner);
        points.push_back({v[0], v[1], v[2]});
    }
    return points;
}

// One shape: "shape", "size", "segments", "bevel", "outline" (for the outline shape), and for a
// part also "position", "rotation", "subMesh".
Part ReadPart(const Json& j, const LoadContext& ctx, bool placed) {
    // Keys can come in any order, so the loop checks each value by itself and the rules between
    // keys wait until after it. When `placed` is false, "position", "rotation" and "subMesh" fall
    // through to the unknown key error.
    if (!j.is_object()) ctx.Fail(std::string("expected a mesh description {\"shape\": ...}, found ") + JsonKindName(j));
    MeshShape shape = MeshShape::Box;
    Vec3 size = Vec3::One();
    int segments = 12;
    float bevel = 0;
    bool shapeGiven = false, isOutline = false;
    std::vector<MeshBuilder::OutlinePoint> outline;
    // Replaced by the context of the "outline" key once that is read, so that a polygon the
    // builder refuses is reported there and not on the whole part.
    LoadContext outlineCtx = ctx;
    Part part;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        LoadContext inner = ctx;
        inner.field = ctx.field + "." + key;
        if (key == "shape") {
            // The outline is no shape a renderer can build from a size alone, so it is read here.
            isOutline = it->is_string() && it->get<std::string>() == "outline";
            if (!isOutline) FieldCodec<MeshShape>::Read(*it, shape, inner);
            shapeGiven = true;
        } else if (key == "bevel") {
            FieldCodec<float>::Read(*it, bevel, inner);
            // Written as a negated test so that NaN, which fails every comparison, is refused too.
            if (!(bevel >= 0)) inner.Fail("bevel must be 0 or more");
        } else if (key == "outline") {
            outline = ReadOutline(*it, inner);
            outlineCtx = inner;
        } else if (key == "size") {
            FieldCodec<Vec3>::Read(*it, size, inner);
            if (size.x <= 0 || size.y <= 0 || size.z <= 0) inner.Fail("every side of a size must be above 0");
        } else if (key == "segments") {
            FieldCodec<int>::Read(*it, segments, inner);
            // 1 is allowed because a Plane can be a single cell; MeshBuilder's Cylinder and Sphere
            // raise a lower count to 3 themselves.
            if (segments < 1 || segments > kMaxSegments)
                inner.Fail("segments must be 1 to " + std::to_string(kMaxSegments) + ", found " + std::to_string(segments));
        } else if (key == "uv") {
            // No order is asked of the corners: u0 above u1 mirrors the picture.
            if (!it->is_array() || it->size() != 4) inner.Fail("expected a texture rectangle [u0, v0, u1, v1]");
            for (size_t i = 0; i < 4; ++i) {
                LoadContext corner = inner;
                corner.field = inner.field + "[" + std::to_string(i) + "]";
                FieldCodec<float>::Read((*it)[i], part.uvRect[i], corner);
            }
        } else if (key == "uvMetres") {
            FieldCodec<float>::Read(*it, part.uvMetres, inner);
            // 0 is the mark for "not given" and would also be a divisor in Projected.
            if (!(part.uvMetres > 0)) inner.Fail("uvMetres must be above 0");
        } else if (placed && key == "position") {
            FieldCodec<Vec3>::Read(*it, part.position, inner);
        } else if (placed && key == "rotation") {
            FieldCodec<Quat>::Read(*it, part.rotation, inner);
        } else if (placed && key == "subMesh") {
            FieldCodec<int>::Read(*it, part.subMesh, inner);
            if (part.subMesh < 0 || part.subMesh >= kMaxSubMeshes)
                inner.Fail("subMesh must be 0 to " + std::to_string(kMaxSubMeshes - 1));
        } else {
            inner.Fail("unknown mesh key");
        }
    }
    if (!shapeGiven) ctx.Fail("a mesh description needs a \"shape\"");
    if (j.contains("uv") && j.contains("uvMetres")) ctx.Fail("a mesh part takes \"uv\" or \"uvMetres\", not both");
    // Catches both mistakes at once: an outline shape without corners, and corners given to
    // another shape.
    if (isOutline != j.contains("outline"))
        ctx.Fail(isOutline ? "an outline shape needs its \"outline\"" : "only the outline shape takes an \"outline\"");
    if (bevel > 0 && !isOutline && shape != MeshShape::Box && shape != MeshShape::Cylinder)
        ctx.Fail("only boxes, cylinders and outlines take a bevel");
    // With size [1.8, 1.5, 2], the corner [2, 1, 0.1] becomes z = 4, y = 1.5 and keeps its inset
    // of 0.1, which is measured across the width in metres.
    if (isOutline) {
        // The size's height and length scale the outline; its width is the width.
        for (auto& p : outline) p = {p.z * size.z, p.y * size.y, p.inset};
        std::string error;
        part.mesh = MeshBuilder::Outline(outline, size.x, bevel, error);
        if (!part.mesh) outlineCtx.Fail(error);
        return part;
    }
    part.mesh = MeshRenderer::BuildShape(shape, size, segments, bevel);
    return part;
}

// The parts in one mesh, sub-mesh by sub-mesh, each part moved into place.
MeshRef Combine(const std::vector<Part>& parts, int subMeshCount) {
    std::vector<Vec3> positions, normals;
    std::vector<MeshUv> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    // One pass over the parts per sub-mesh keeps each sub-mesh's indices in one unbroken run,
    // whatever the order of the list: parts in sub-meshes 0, 1, 0 are laid out first, third,
    // second.
    for (int s = 0; s < subMeshCount; ++s) {
        SubMesh sub;
        sub.firstIndex = uint32_t(indices.size());
        for (const Part& p : parts) {
            if (p.subMesh != s) continue;
            const Mesh& m = *p.mesh;
            // Each part's indices count from its own vertex 0. After a part of 36 vertices, index
            // 5 of the next one becomes 41.
            const auto base = uint32_t(positions.size());
            for (size_t v = 0; v < m.VertexCount(); ++v) {
                // Turned about the part's own origin first, then moved; the other order would
                // swing the part around the mesh's origin. Normals only turn.
                const Vec3 position = p.position + p.rotation * m.Positions()[v];
                const Vec3 normal = p.rotation * (v < m.Normals().size() ? m.Normals()[v] : Vec3::Up());
                positions.push_back(position);
                normals.push_back(normal);
                if (p.uvMetres > 0) {
                    // Uses the placed position and normal, so the picture runs on from one part to
                    // the next instead of restarting in each.
                    uvs.push_back(Projected(position, normal, p.uvMetres));
                } else {
                    const MeshUv own = v < m.Uvs().size() ? m.Uvs()[v] : MeshUv{};
                    // The rectangle [0.5, 0, 1, 0.5] sends the shape's middle (0.5, 0.5) to (0.75,
                    // 0.25).
                    uvs.push_back({p.uvRect[0] + (p.uvRect[2] - p.uvRect[0]) * own.u,
                                   p.uvRect[1] + (p.uvRect[3] - p.uvRect[1]) * own.v});
                }
                colors.push_back(v < m.Colors().size() ? m.Colors()[v] : Color::White());
            }
            for (uint32_t i : m.Indices()) indices.push_back(base + i);
        }
        sub.indexCount = uint32_t(indices.size()) - sub.firstIndex;
        subMeshes.push_back(sub);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetIndices(std::move(indices));
    if (subMeshCount > 1) mesh->SetSubMeshes(std::move(subMeshes));
    mesh->RecalculateBounds();
    return mesh;
}

// The world's meshes built from descriptions, by description, so the many trees, lamps and kerbs
// of a city that read alike share one mesh (and one GPU copy). Weak: a mesh nobody uses goes.
// The meshes are read-only once built; code that reshapes one (DeformableGO) copies it first.
class DataMeshes : public WorldService {
public:
    // Null both for a description never seen and for one whose mesh has gone; the caller builds
    // anew in either case.
    MeshRef Find(const std::string& description) const {
        auto it = byDescription_.find(description);
        return it == byDescription_.end() ? nullptr : it->second.lock();
    }
    void Keep(const std::string& description, const MeshRef& mesh) {
        // The entries of meshes gone are cleared out now and then, not one by one.
        if (byDescription_.size() >= nextSweep_) {
            std::erase_if(byDescription_, [](const auto& entry) { return entry.second.expired(); });
            // Waiting for the count to double spreads the cost of a sweep over many additions: 900
            // live entries put the next one at 1800, 300 leave it at 1024.
            nextSweep_ = std::max<size_t>(1024, byDescription_.size() * 2);
        }
        byDescription_[description] = mesh;
    }

private:
    std::unordered_map<std::string, std::weak_ptr<Mesh>> byDescription_;
    size_t nextSweep_ = 1024;
};

// Every mesh built draws on the load's allowance.
void SpendOn(const Mesh& mesh, const LoadContext& ctx) {
    ctx.SpendGenerated(mesh.Positions().size() * sizeof(Vec3) + mesh.Normals().size() * sizeof(Vec3) +
                           mesh.Uvs().size() * sizeof(MeshUv) + mesh.Colors().size() * sizeof(Color) +
                           mesh.Indices().size() * sizeof(uint32_t),
                       "mesh data");
}

} // namespace

void FieldCodec<MeshRef>::Read(const Json& j, MeshRef& out, const LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_object()) ctx.Fail(std::string("expected a mesh description, found ") + JsonKindName(j));
    // Without a world there is nowhere to share from, and each read builds its own mesh.
    DataMeshes* shared = World::Exists() ? &World::Current().Service<DataMeshes>() : nullptr;
    // The key is the text, not the shape: a description that leaves "bevel" out and one that says
    // 0 build two equal meshes.
    const std::string description = shared ? j.dump() : std::string();
    if (shared) {
        // Takes a strong reference, so the mesh cannot go away between lookup and use. A hit costs
        // the load's allowance nothing.
        if ((out = shared->Find(description))) return;
    }
    ReadNew(j, out, ctx);
    if (shared) shared->Keep(description, out);
}

// Builds without looking at the shared meshes or adding to them, so the caller gets a mesh of its
// own.
void FieldCodec<MeshRef>::ReadNew(const Json& j, MeshRef& out, const LoadContext& ctx) {
    if (!j.contains("parts")) {
        // A lone shape still goes through Combine, which is where "uv" and "uvMetres" are applied.
        out = Combine({ReadPart(j, ctx, false)}, 1);
        SpendOn(*out, ctx);
        return;
    }
    if (j.size() != 1) ctx.Fail("a mesh made of \"parts\" has no other keys");
    const Json& list = j["parts"];
    LoadContext partsCtx = ctx;
    partsCtx.field = ctx.field + ".parts";
    if (!list.is_array() || list.empty()) partsCtx.Fail("expected a list of one or more parts");
    if (list.size() > kMaxParts) partsCtx.Fail("a mesh has at most " + std::to_string(kMaxParts) + " parts");
    std::vector<Part> parts;
    int subMeshCount = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        LoadContext item = partsCtx;
        item.field = partsCtx.field + "[" + std::to_string(i) + "]";
        parts.push_back(ReadPart(list[i], item, true));
        // The highest number used plus one, which the loop below then checks for gaps: parts in 0
        // and 2 give a count of 3, and sub-mesh 1 is reported as empty.
        subMeshCount = std::max(subMeshCount, parts.back().subMesh + 1);
    }
    for (int s = 0; s < subMeshCount; ++s) {
        if (std::none_of(parts.begin(), parts.end(), [s](const Part& p) { return p.subMesh == s; }))
            partsCtx.Fail("sub-mesh " + std::to_string(s) + " has no parts; sub-meshes are numbered from 0 without gaps");
    }
    out = Combine(parts, subMeshCount);
    SpendOn(*out, ctx);
}

Json FieldCodec<MeshRef>::Write(const MeshRef& mesh) {
    // A summary only. The mesh does not carry its description, and Read would refuse these keys as
    // unknown.
    if (!mesh) return nullptr;
    return Json{{"vertices", mesh->VertexCount()}, {"triangles", mesh->TriangleCount()},
                {"subMeshes", mesh->SubMeshCount()}};
}

} // namespace engine
