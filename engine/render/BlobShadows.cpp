/*
 * Finds the surface below an object's bounds and works out where its shadow goes, how wide it is
 * and how dark. One Place overload gathers pointers for the other, which casts a single ray
 * straight down from the centre of the bounds and keeps the nearest usable hit among the
 * receivers' triangles. There is no result for empty bounds or when no such hit is nearer than
 * kMaxHeight.
 */
#include "engine/render/BlobShadows.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ShadowCaster.h"

namespace engine {
namespace {

// Distance along a straight-down ray from `origin` to triangle abc, or -1.
float DownwardHit(const Vec3& origin, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 dir{0, -1, 0};
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 p = Cross(dir, e2);
    const float det = Dot(e1, p);
    if (std::abs(det) < 1e-12f) return -1; // vertical wall
    const float inv = 1.0f / det;
    const Vec3 s = origin - a;
    // u and v are the hit's weights towards b and c; it lies inside the triangle when neither is
    // negative and their sum is at most 1.
    const float u = Dot(s, p) * inv;
    if (u < 0 || u > 1) return -1;
    const Vec3 q = Cross(s, e1);
    const float v = Dot(dir, q) * inv;
    if (v < 0 || u + v > 1) return -1;
    // Negative when the triangle is above the origin, which the caller skips.
    return Dot(e2, q) * inv;
}

} // namespace

std::optional<BlobShadow> BlobShadows::Place(const Bounds& caster, const SceneObject* casterBody,
                                             const std::vector<ShadowReceiver>& receivers) {
    std::vector<const ShadowReceiver*> all;
    all.reserve(receivers.size());
    for (const ShadowReceiver& r : receivers) all.push_back(&r);
    return Place(caster, casterBody, all);
}

std::optional<BlobShadow> BlobShadows::Place(const Bounds& caster, const SceneObject* casterBody,
                                             std::span<const ShadowReceiver* const> receivers) {
    if (caster.IsEmpty()) return std::nullopt;
    const Vec3 centre = caster.Center();
    // Start a little inside the caster so a wheel resting on the road still finds the road.
    const Vec3 origin{centre.x, caster.min.y + std::min(0.05f, caster.Size().y * 0.5f), centre.z};
    float best = kMaxHeight;
    Vec3 bestNormal;
    bool found = false;
    for (const ShadowReceiver* receiver : receivers) {
        const ShadowReceiver& r = *receiver;
        if (!r.mesh || (casterBody && IsPartOf(r.owner, casterBody))) continue;
        // The box test spares the triangle loop. Since best shrinks with each hit, receivers
        // wholly below the nearest surface so far are skipped too.
        const Bounds& b = r.worldBounds;
        if (b.IsEmpty() || centre.x < b.min.x || centre.x > b.max.x || centre.z < b.min.z || centre.z > b.max.z ||
            b.min.y > origin.y || b.max.y < origin.y - best)
            continue;
        const auto& positions = r.mesh->Positions();
        const auto& indices = r.mesh->Indices();
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            if (indices[t] >= positions.size() || indices[t + 1] >= positions.size() || indices[t + 2] >= positions.size())
                continue;
            const Vec3 a = r.world.TransformPoint(positions[indices[t]]);
            const Vec3 bb = r.world.TransformPoint(positions[indices[t + 1]]);
            const Vec3 c = r.world.TransformPoint(positions[indices[t + 2]]);
            const float d = DownwardHit(origin, a, bb, c);
            if (d < 0 || d >= best) continue;
            Vec3 n = Cross(bb - a, c - a).Normalized();
            if (n.y < 0) n = -n;
            // Tested before best is updated, so a steep face does not hide the ground under it.
            if (n.y < 0.2f) continue; // near-vertical faces do not hold a shadow
            best = d;
            bestNormal = n;
            found = true;
        }
    }
    if (!found) return std::nullopt;
    const Vec3 size = caster.Size();
    // Takes off the lift given to the ray's start: with min.y 0, the origin at 0.05 and a road at
    // 0, best is 0.05 and height is 0.
    const float height = std::max(0.0f, best - (origin.y - caster.min.y));
    const float fade = std::clamp(1.0f - height / kMaxHeight, 0.0f, 1.0f);
    BlobShadow shadow;
    shadow.position = origin + Vec3{0, -best, 0};
    shadow.normal = bestNormal;
    // At half of kMaxHeight the radius has grown by 15 percent, while fade is 0.5 and darkness 0.5
    // * 0.25 = 0.125.
    shadow.radius = 0.6f * std::max(size.x, size.z) * (1.0f + 0.3f * height / kMaxHeight);
    shadow.darkness = 0.5f * fade * fade;
    return shadow;
}

} // namespace engine
