#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShadowReceiverGrid.h"

namespace engine {

class MeshRenderer;

// Scenery that never moves, merged per look (shader, colour, sides, texture) and per patch of
// ground into a few big meshes in world space, so a city block costs a handful of draw calls
// instead of one per kerb stone. Scene data gives each renderer a material of its own, so it is
// the look that is compared, not the material: a city is built from a short palette.
// A renderer counts as scenery when nothing on it or above it can move it: no behaviour other
// than renderers, no rigidbody, opaque materials, no blob shadow of its own. One that moves,
// changes its mesh or its materials, or goes inactive anyway leaves its patch, which is merged
// again without it; one that moved or changed its mesh is drawn on its own from then on.
class StaticScenery {
public:
    static constexpr float kPatchMeters = 48;

    struct Batch {
        std::shared_ptr<Mesh> mesh;
        MaterialRef material; // made from the look
        Bounds bounds;
    };

    // Brings the merged meshes in line with this frame's live renderers.
    void Update(const std::vector<MeshRenderer*>& renderers);
    // True when the renderer is drawn through a batch this frame.
    bool Covers(const MeshRenderer* renderer) const { return members_.contains(renderer); }
    const std::vector<Batch>& Batches() const { return batches_; }
    // The scenery's surfaces, for blob shadows to land on.
    const ShadowReceiverGrid& Receivers() const { return receivers_; }
    void Clear();

private:
    // What of a material the mesh shader reads.
    struct Look {
        ShaderKind shader = ShaderKind::Lit;
        bool doubleSided = false;
        const Image2D* texture = nullptr;
        Color color;
        bool operator==(const Look&) const = default;
        static Look Of(const Material& material);
    };
    struct Member {
        Ref<MeshRenderer> renderer;
        std::shared_ptr<Mesh> mesh;
        uint64_t meshVersion = 0;
        uint64_t transformVersion = 0;
        std::vector<const Material*> materials; // one per sub-mesh
        std::vector<Look> looks;
        int64_t patch = 0;
    };
    enum class Verdict { Scenery, NotScenery };
    struct Judged {
        Ref<MeshRenderer> renderer; // a renderer made later at the same address is judged anew
        Verdict verdict;
    };

    bool StillAsMerged(const Member& member) const;
    Verdict Judge(MeshRenderer& renderer) const;
    void AddMember(MeshRenderer& renderer);
    void MergePatch(int64_t patch, std::vector<const Member*>& inPatch);
    void Rebuild();

    std::unordered_map<const MeshRenderer*, Member> members_;
    std::unordered_map<const MeshRenderer*, Judged> judged_;
    std::unordered_map<int64_t, std::vector<Batch>> patches_;
    std::vector<int64_t> stalePatches_;
    std::vector<Batch> batches_; // every patch's, in one list for drawing
    ShadowReceiverGrid receivers_;
};

} // namespace engine
