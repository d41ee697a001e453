#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Appends faces with their own vertices. The caller says which way is out; the winding is
// flipped to match, so every builder gets clockwise-from-outside without hand-checking.
class FlatFaces {
public:
    void Triangle(Vec3 a, Vec3 b, Vec3 c, MeshUv ua, MeshUv ub, MeshUv uc, const Vec3& outward) {
        Vec3 n = Cross(b - a, c - a);
        // A sliver adds nothing but a bad normal; the test is relative so small props keep theirs.
        if (n.LengthSquared() <= 1e-10f * (b - a).LengthSquared() * (c - a).LengthSquared()) return;
        if (Dot(n, outward) < 0) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        n = n.Normalized();
        const uint32_t base = uint32_t(positions.size());
        positions.insert(positions.end(), {a, b, c});
        normals.insert(normals.end(), {n, n, n});
        uvs.insert(uvs.end(), {ua, ub, uc});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    // Corners in order around the quad.
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward) {
        Triangle(a, b, c, {0, 0}, {1, 0}, {1, 1}, outward);
        Triangle(a, c, d, {0, 0}, {1, 1}, {0, 1}, outward);
    }
    MeshRef Build() {
        auto mesh = std::make_shared<Mesh>();
        const size_t n = positions.size();
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUvs(std::move(uvs));
        mesh->SetColors(std::vector<Color>(n, Color::White()));
        mesh->SetIndices(std::move(indices));
        mesh->RecalculateBounds();
        return mesh;
    }

    std::vector<Vec3> positions, normals;
    std::vector<MeshUv> uvs;
    std::vector<uint32_t> indices;
};

Vec3 Positive(const Vec3& size) { return {std::abs(size.x), std::abs(size.y), std::abs(size.z)}; }

} // namespace

MeshRef MeshBuilder::Box(const Vec3& sizeIn) {
    const Vec3 h = Positive(sizeIn) * 0.5f;
    FlatFaces f;
    // Each face: its outward axis and two in-plane axes.
    const Vec3 axes[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                             {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                             {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& face : axes) {
        const Vec3 c = face[0].Scaled(h), u = face[1].Scaled(h), v = face[2].Scaled(h);
        f.Quad(c - u - v, c + u - v, c + u + v, c - u + v, face[0]);
    }
    return f.Build();
}

MeshRef MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    radius = std::abs(radius);
    const float top = std::abs(height) * 0.5f, bottom = -top;
    FlatFaces f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * float(i) / float(segments), a1 = kTau * float(i + 1) / float(segments);
        const Vec3 r0{std::sin(a0) * radius, 0, std::cos(a0) * radius};
        const Vec3 r1{std::sin(a1) * radius, 0, std::cos(a1) * radius};
        const Vec3 out = (r0 + r1).Normalized();
        f.Quad(r0 + Vec3{0, bottom, 0}, r1 + Vec3{0, bottom, 0}, r1 + Vec3{0, top, 0}, r0 + Vec3{0, top, 0}, out);
        const MeshUv centre{0.5f, 0.5f};
        const MeshUv u0{0.5f + 0.5f * std::sin(a0), 0.5f + 0.5f * std::cos(a0)};
        const MeshUv u1{0.5f + 0.5f * std::sin(a1), 0.5f + 0.5f * std::cos(a1)};
        f.Triangle({0, top, 0}, r0 + Vec3{0, top, 0}, r1 + Vec3{0, top, 0}, centre, u0, u1, Vec3::Up());
        f.Triangle({0, bottom, 0}, r0 + Vec3{0, bottom, 0}, r1 + Vec3{0, bottom, 0}, centre, u0, u1, -Vec3::Up());
    }
    return f.Build();
}

MeshRef MeshBuilder::Wedge(const Vec3& sizeIn) {
    const Vec3 h = Positive(sizeIn) * 0.5f;
    FlatFaces f;
    // Front low edge at -Z on the ground, back high edge at +Z on top.
    const Vec3 fl{-h.x, -h.y, -h.z}, fr{h.x, -h.y, -h.z};
    const Vec3 bl{-h.x, -h.y, h.z}, br{h.x, -h.y, h.z};
    const Vec3 tl{-h.x, h.y, h.z}, tr{h.x, h.y, h.z};
    f.Quad(fl, fr, br, bl, -Vec3::Up());
    f.Quad(bl, br, tr, tl, Vec3::Forward());
    f.Quad(fl, fr, tr, tl, Vec3{0, h.z, -h.y}); // the slope faces up and towards the approach
    f.Triangle(fl, bl, tl, {0, 0}, {1, 0}, {1, 1}, -Vec3::Right());
    f.Triangle(fr, br, tr, {0, 0}, {1, 0}, {1, 1}, Vec3::Right());
    return f.Build();
}

MeshRef MeshBuilder::Plane(float width, float length, int segments) {
    segments = std::max(segments, 1);
    const float hw = std::abs(width) * 0.5f, hl = std::abs(length) * 0.5f;
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> positions;
    std::vector<MeshUv> uvs;
    std::vector<uint32_t> indices;
    // One normal everywhere, so the grid can share vertices and stay flat.
    for (int z = 0; z <= segments; ++z)
        for (int x = 0; x <= segments; ++x) {
            const float u = float(x) / float(segments), v = float(z) / float(segments);
            positions.push_back({-hw + 2 * hw * u, 0, -hl + 2 * hl * v});
            uvs.push_back({u, v});
        }
    const uint32_t row = uint32_t(segments + 1);
    for (uint32_t z = 0; z < uint32_t(segments); ++z)
        for (uint32_t x = 0; x < uint32_t(segments); ++x) {
            const uint32_t a = z * row + x, b = a + 1, c = a + row + 1, d = a + row;
            // Seen from above (+Y), a -> d -> c runs clockwise.
            indices.insert(indices.end(), {a, d, c, a, c, b});
        }
    const size_t n = positions.size();
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::vector<Vec3>(n, Vec3::Up()));
    mesh->SetUvs(std::move(uvs));
    mesh->SetColors(std::vector<Color>(n, Color::White()));
    mesh->SetIndices(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
}

MeshRef MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    radius = std::abs(radius);
    auto point = [&](int ring, int seg) {
        // Exact poles, so the triangles that meet there collapse cleanly into one.
        if (ring == 0 || ring == rings) return Vec3{0, ring == 0 ? radius : -radius, 0};
        const float polar = std::numbers::pi_v<float> * float(ring) / float(rings);
        const float az = kTau * float(seg) / float(segments);
        return Vec3{std::sin(polar) * std::sin(az), std::cos(polar), std::sin(polar) * std::cos(az)} * radius;
    };
    FlatFaces f;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            const Vec3 out = (a + b + c + d).Normalized();
            const MeshUv ua{float(s) / segments, float(r) / rings}, ub{float(s + 1) / segments, float(r) / rings};
            const MeshUv uc{float(s + 1) / segments, float(r + 1) / rings}, ud{float(s) / segments, float(r + 1) / rings};
            // At the poles one edge collapses and the quad is a triangle; FlatFaces drops the sliver.
            f.Triangle(a, b, c, ua, ub, uc, out);
            f.Triangle(a, c, d, ua, uc, ud, out);
        }
    return f.Build();
}

MeshRef MeshBuilder::Heightfield(const std::vector<float>& heights, int columns, float cellSize, std::string& error) {
    if (columns < 2 || heights.size() % size_t(columns) != 0 || heights.size() / size_t(columns) < 2) {
        error = "a height grid needs at least 2x2 samples in full rows of " + std::to_string(columns) + "; got " +
                std::to_string(heights.size());
        return nullptr;
    }
    const int rows = int(heights.size() / size_t(columns));
    const float x0 = -0.5f * cellSize * float(columns - 1), z0 = -0.5f * cellSize * float(rows - 1);
    auto at = [&](int x, int z) {
        return Vec3{x0 + cellSize * float(x), heights[size_t(z) * size_t(columns) + size_t(x)], z0 + cellSize * float(z)};
    };
    auto uv = [&](int x, int z) { return MeshUv{float(x) / float(columns - 1), float(z) / float(rows - 1)}; };
    FlatFaces f;
    for (int z = 0; z + 1 < rows; ++z)
        for (int x = 0; x + 1 < columns; ++x) {
            f.Triangle(at(x, z), at(x + 1, z + 1), at(x + 1, z), uv(x, z), uv(x + 1, z + 1), uv(x + 1, z), Vec3::Up());
            f.Triangle(at(x, z), at(x, z + 1), at(x + 1, z + 1), uv(x, z), uv(x, z + 1), uv(x + 1, z + 1), Vec3::Up());
        }
    return f.Build();
}

} // namespace engine
