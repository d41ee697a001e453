/*
 * Checks each merged renderer against the state recorded when it was merged, drops those that
 * differ, then judges and adds renderers not merged yet. Dropping and adding both mark a patch
 * stale; Rebuild merges just the stale patches again but refills the flat batch list and the
 * receiver grid from everything. Rebuild follows the members' renderer handles without checking
 * them, so members whose renderer is gone must be dropped first, as Update does.
 */
#include "engine/render/StaticScenery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Packs the x cell into the high 32 bits and the z cell into the low ones; the mask stops a
// negative z from overwriting x with its sign bits. The point x = 100, z = -10 falls in cells 2
// and -1.
int64_t PatchOf(const Vec3& p) {
    auto cell = [](float metres) {
        const float c = std::floor(metres / StaticScenery::kPatchMeters);
        return std::isfinite(c) ? int64_t(std::clamp(c, -1e6f, 1e6f)) : 0;
    };
    return (cell(p.x) << 32) ^ (cell(p.z) & 0xffffffff);
}

// The sub-mesh's triangles and the vertices they use, moved into the world, appended to `out`.
void AppendInWorld(const Mesh& mesh, const SubMesh& part, const Mat4& world, Mesh& out) {
    float normalMatrix[9];
    world.NormalMatrix(normalMatrix);
    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uvs();
    const auto& colors = mesh.Colors();
    auto& outPositions = out.EditPositions();
    auto& outNormals = out.EditNormals();
    auto& outUvs = out.EditUvs();
    auto& outColors = out.EditColors();
    auto& outIndices = out.EditIndices();
    const uint32_t base = uint32_t(outPositions.size());
    // The mesh's whole vertex array is appended whichever sub-mesh is asked for, so an index
    // carries over by adding base: with 100 vertices already in out, index 5 becomes 105.
    for (size_t v = 0; v < positions.size(); ++v) {
        outPositions.push_back(world.TransformPoint(positions[v]));
        // Missing normals stand for "up", as the renderer reads them; they turn with the object.
        const Vec3 n = v < normals.size() ? normals[v] : Vec3::Up();
        // The normal matrix is read column by column, so entries 0, 3 and 6 form its first row.
        // Scale can change the length, hence the normalizing below.
        const Vec3 turned{normalMatrix[0] * n.x + normalMatrix[3] * n.y + normalMatrix[6] * n.z,
                          normalMatrix[1] * n.x + normalMatrix[4] * n.y + normalMatrix[7] * n.z,
                          normalMatrix[2] * n.x + normalMatrix[5] * n.y + normalMatrix[8] * n.z};
        outNormals.push_back(turned.Normalized());
        outUvs.push_back(v < uvs.size() ? uvs[v] : MeshUv{});
        outColors.push_back(v < colors.size() ? colors[v] : Color::White());
    }
    const auto& indices = mesh.Indices();
    const uint32_t end = std::min<uint32_t>(part.firstIndex + part.indexCount, uint32_t(indices.size()));
    for (uint32_t i = part.firstIndex; i < end; ++i) outIndices.push_back(base + indices[i]);
}

} // namespace

// The texture is kept as a bare address for comparing looks; MergePatch takes the texture
// reference itself from a member's material.
StaticScenery::Look StaticScenery::Look::Of(const Material& material) {
    return {material.shader, material.doubleSided, material.mainTexture().get(), material.color()};
}

void StaticScenery::Clear() {
    members_.clear();
    judged_.clear();
    patches_.clear();
    stalePatches_.clear();
    batches_.clear();
    receivers_.Clear();
}

// Update keeps the verdict, so a refused renderer is not judged again while it exists, even if its
// materials change, unless Clear is called. AddMember relies on the checks here for a mesh and
// materials that are not null.
StaticScenery::Verdict StaticScenery::Judge(MeshRenderer& renderer) const {
    if (renderer.castShadow) return Verdict::NotScenery;
    const MeshRef& mesh = renderer.GetMesh();
    std::string error;
    if (!mesh || mesh->Indices().empty() || !mesh->Validate(error)) return Verdict::NotScenery;
    for (size_t i = 0; i < mesh->SubMeshCount(); ++i) {
        const Material* material = renderer.GetMaterial(i);
        if (!material || material->transparent) return Verdict::NotScenery;
    }
    // Parents are searched up to the root because moving one carries the renderer along. Terrain
    // is a Behaviour too, so the ground it draws is refused here.
    for (const SceneObject* o = renderer.Owner(); o; o = o->Parent())
        for (const auto& c : o->Components()) {
            const bool behaviour = dynamic_cast<const Behaviour*>(c.get()) && !dynamic_cast<const MeshRenderer*>(c.get());
            if (behaviour || TypeRegistry::Get().IsA(*c, "Rigidbody")) return Verdict::NotScenery;
        }
    return Verdict::Scenery;
}

bool StaticScenery::StillAsMerged(const Member& m) const {
    MeshRenderer* r = m.renderer.Get();
    if (!r || !r->IsLive() || r->Owner()->TransformVersion() != m.transformVersion) return false;
    if (r->GetMesh() != m.mesh || m.mesh->Version() != m.meshVersion) return false;
    for (size_t i = 0; i < m.materials.size(); ++i) {
        // The address is compared before the material is read: a match also proves it is not null,
        // since Judge let no null through. The look is compared as well because a material edited
        // in place keeps its address.
        const Material* material = r->GetMaterial(i);
        if (material != m.materials[i] || material->transparent || !(Look::Of(*material) == m.looks[i])) return false;
    }
    return true;
}

void StaticScenery::AddMember(MeshRenderer& renderer) {
    Member m;
    m.renderer = &renderer;
    m.mesh = renderer.GetMesh();
    m.meshVersion = m.mesh->Version();
    const SceneObject& owner = *renderer.Owner();
    // The patch comes from the centre of the world bounds, so a mesh that crosses a patch border
    // is merged whole into one patch.
    m.patch = PatchOf(Bounds::Transformed(m.mesh->Bounds(), owner.WorldMatrix()).Center());
    m.transformVersion = owner.TransformVersion();
    for (size_t i = 0; i < m.mesh->SubMeshCount(); ++i) {
        m.materials.push_back(renderer.GetMaterial(i));
        m.looks.push_back(Look::Of(*m.materials.back()));
    }
    stalePatches_.push_back(m.patch);
    members_.emplace(&renderer, std::move(m));
}

void StaticScenery::Update(const std::vector<MeshRenderer*>& renderers) {
    for (auto it = members_.begin(); it != members_.end();) {
        if (StillAsMerged(it->second)) {
            ++it;
            continue;
        }
        // The recorded patch is the one that holds its triangles; a renderer that moved may now
        // stand over another.
        stalePatches_.push_back(it->second.patch);
        // One that moved or had its mesh edited will likely do it again: it stays out.
        if (MeshRenderer* r = it->second.renderer.Get()) {
            const bool restless = r->Owner()->TransformVersion() != it->second.transformVersion ||
                                  r->GetMesh() != it->second.mesh || it->second.mesh->Version() != it->second.meshVersion;
            // A member that left for another reason, such as a new colour, loses its verdict, so
            // the loop below can judge it and merge it again in this same call.
            if (restless) judged_[r] = {r, Verdict::NotScenery};
            else judged_.erase(r);
        }
        it = members_.erase(it);
    }
    for (MeshRenderer* r : renderers) {
        if (!r->IsLive() || members_.contains(r)) continue;
        auto judged = judged_.find(r);
        if (judged != judged_.end() && judged->second.renderer.Get() != r) {
            judged_.erase(judged);
            judged = judged_.end();
        }
        if (judged == judged_.end()) judged = judged_.emplace(r, Judged{r, Judge(*r)}).first;
        if (judged->second.verdict == Verdict::Scenery) AddMember(*r);
    }
    // Sweeps out verdicts of renderers that no longer exist once they pile up: with 100 renderers,
    // when there are more than 264 entries. Verdicts of existing renderers stay.
    if (judged_.size() > 2 * renderers.size() + 64)
        std::erase_if(judged_, [](const auto& entry) { return !entry.second.renderer.Get(); });
    if (!stalePatches_.empty()) Rebuild();
}

// Builds the patch's batches from nothing, so inPatch must hold all of its members and not just
// the new ones.
void StaticScenery::MergePatch(int64_t patch, std::vector<const Member*>& inPatch) {
    std::vector<Batch>& batches = patches_[patch];
    batches.clear();
    std::vector<Look> batchLooks;
    // Members merged in a fixed order (by where they stand), so the same scenery always makes
    // the same meshes.
    std::sort(inPatch.begin(), inPatch.end(), [](const Member* a, const Member* b) {
        const Vec3 pa = a->renderer->Owner()->WorldPosition(), pb = b->renderer->Owner()->WorldPosition();
        if (pa.x != pb.x) return pa.x < pb.x;
        if (pa.z != pb.z) return pa.z < pb.z;
        return pa.y < pb.y;
    });
    for (const Member* m : inPatch) {
        const Mat4& world = m->renderer->Owner()->WorldMatrix();
        for (size_t i = 0; i < m->looks.size(); ++i) {
            const Look& look = m->looks[i];
            // A look's index in batchLooks is also its batch's index, as both lists grow together.
            // Single-part members with looks red, grey and red make two batches, the third going
            // into slot 0.
            size_t slot = size_t(std::find(batchLooks.begin(), batchLooks.end(), look) - batchLooks.begin());
            if (slot == batchLooks.size()) {
                batchLooks.push_back(look);
                // The batch gets a material of its own that does not follow later edits to the
                // members' materials; StillAsMerged notices those and has the patch merged again.
                auto material = std::make_shared<Material>(look.color, look.shader);
                material->doubleSided = look.doubleSided;
                material->SetMainTexture(m->materials[i]->mainTexture());
                batches.push_back({std::make_shared<Mesh>(), std::move(material), {}});
            }
            AppendInWorld(*m->mesh, m->mesh->GetSubMesh(i), world, *batches[slot].mesh);
        }
    }
    for (Batch& b : batches) {
        b.mesh->RecalculateBounds();
        b.bounds = b.mesh->Bounds();
    }
    // With no members left there is nothing to draw, so the patch's entry goes. The reference
    // batches points into that entry and must not be used after this.
    if (batches.empty()) patches_.erase(patch);
}

void StaticScenery::Rebuild() {
    // A patch is pushed once for each member that joins or leaves, so duplicates are removed to
    // merge it once.
    std::sort(stalePatches_.begin(), stalePatches_.end());
    stalePatches_.erase(std::unique(stalePatches_.begin(), stalePatches_.end()), stalePatches_.end());
    // The members of each patch to merge, found in one pass: a city has thousands of patches.
    std::unordered_map<int64_t, std::vector<const Member*>> members;
    // A patch that lost all its members still gets an empty list here, so that MergePatch runs for
    // it and removes its old batches.
    for (int64_t patch : stalePatches_) members[patch];
    for (const auto& [renderer, member] : members_)
        if (auto it = members.find(member.patch); it != members.end()) it->second.push_back(&member);
    for (int64_t patch : stalePatches_) MergePatch(patch, members[patch]);
    stalePatches_.clear();
    batches_.clear();
    for (const auto& [patch, batches] : patches_) batches_.insert(batches_.end(), batches.begin(), batches.end());
    receivers_.Clear();
    for (const auto& [renderer, m] : members_) {
        if (m.materials.empty()) continue;
        ShadowReceiver receiver;
        // Shadows land on the source meshes, not the merged ones. This bare pointer is kept valid
        // by the member's shared mesh; Update marks a patch stale whenever it erases a member, so
        // the grid is refilled before Update returns.
        receiver.mesh = m.mesh.get();
        receiver.world = m.renderer->Owner()->WorldMatrix();
        receiver.worldBounds = Bounds::Transformed(m.mesh->Bounds(), receiver.world);
        receiver.owner = m.renderer->Owner();
        receivers_.Add(receiver);
    }
}

} // namespace engine
