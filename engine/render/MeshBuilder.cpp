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

MeshRef MeshBuilder::Box(const Vec3& sizeIn, float bevel) {
    const Vec3 h = Positive(sizeIn) * 0.5f;
    bevel = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}));
    // The faces stop `bevel` short of each edge: `in` is where they stop.
    const Vec3 in{h.x - bevel, h.y - bevel, h.z - bevel};
    FlatFaces f;
    // Each face: its outward axis and two in-plane axes.
    const Vec3 axes[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                             {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                             {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& face : axes) {
        const Vec3 c = face[0].Scaled(h), u = face[1].Scaled(in), v = face[2].Scaled(in);
        f.Quad(c - u - v, c + u - v, c + u + v, c - u + v, face[0]);
    }
    if (bevel <= 0) return f.Build();
    // A point on the face of axis `a` (0 x, 1 y, 2 z) at the corner of signs s.
    auto onFace = [&](int a, const Vec3& s) {
        Vec3 p{s.x * in.x, s.y * in.y, s.z * in.z};
        (&p.x)[a] = (&s.x)[a] * (&h.x)[a];
        return p;
    };
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const Vec3 s{sx, sy, sz};
                f.Triangle(onFace(0, s), onFace(1, s), onFace(2, s), {0, 0}, {1, 0}, {0, 1}, s);
            }
    // The twelve edge strips: along axis `a`, between the faces of the other two axes.
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (float sb : {-1.0f, 1.0f})
            for (float sc : {-1.0f, 1.0f}) {
                Vec3 lo, hi;
                (&lo.x)[a] = -1, (&hi.x)[a] = 1;
                (&lo.x)[b] = (&hi.x)[b] = sb;
                (&lo.x)[c] = (&hi.x)[c] = sc;
                Vec3 out;
                (&out.x)[b] = sb, (&out.x)[c] = sc;
                f.Quad(onFace(b, lo), onFace(b, hi), onFace(c, hi), onFace(c, lo), out);
            }
    }
    return f.Build();
}

MeshRef MeshBuilder::Cylinder(float radius, float height, int segments, float bevel) {
    segments = std::max(segments, 3);
    radius = std::abs(radius);
    const float top = std::abs(height) * 0.5f, bottom = -top;
    bevel = std::clamp(bevel, 0.0f, std::min(radius, top));
    FlatFaces f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * float(i) / float(segments), a1 = kTau * float(i + 1) / float(segments);
        const Vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        const Vec3 r0 = d0 * radius, r1 = d1 * radius;
        const Vec3 c0 = d0 * (radius - bevel), c1 = d1 * (radius - bevel); // where the ends stop
        const Vec3 out = (r0 + r1).Normalized();
        const Vec3 up{0, top, 0}, down{0, bottom, 0}, cut{0, bevel, 0};
        f.Quad(r0 + down + cut, r1 + down + cut, r1 + up - cut, r0 + up - cut, out);
        if (bevel > 0) {
            f.Quad(r0 + up - cut, r1 + up - cut, c1 + up, c0 + up, out + Vec3::Up());
            f.Quad(r0 + down + cut, r1 + down + cut, c1 + down, c0 + down, out - Vec3::Up());
        }
        const MeshUv centre{0.5f, 0.5f};
        const MeshUv u0{0.5f + 0.5f * std::sin(a0), 0.5f + 0.5f * std::cos(a0)};
        const MeshUv u1{0.5f + 0.5f * std::sin(a1), 0.5f + 0.5f * std::cos(a1)};
        f.Triangle(up, c0 + up, c1 + up, centre, u0, u1, Vec3::Up());
        f.Triangle(down, c0 + down, c1 + down, centre, u0, u1, -Vec3::Up());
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

namespace {

// Twice the signed area of an outline in the (z, y) plane: above 0 when it runs anticlockwise.
float TwiceArea(const std::vector<MeshUv>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const MeshUv &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.u * v.v - v.u * u.v;
    }
    return a;
}

float Turn(const MeshUv& a, const MeshUv& b, const MeshUv& c) {
    return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

bool SegmentsCross(const MeshUv& a, const MeshUv& b, const MeshUv& c, const MeshUv& d) {
    return Turn(a, b, c) * Turn(a, b, d) < 0 && Turn(c, d, a) * Turn(c, d, b) < 0;
}

bool Crosses(const std::vector<MeshUv>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Ear clipping of an anticlockwise simple polygon; empty when it is not one.
std::vector<uint32_t> Triangulate(const std::vector<MeshUv>& p) {
    std::vector<uint32_t> left(p.size()), triangles;
    for (size_t i = 0; i < p.size(); ++i) left[i] = uint32_t(i);
    while (left.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < left.size() && !clipped; ++i) {
            const uint32_t a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
            if (Turn(p[a], p[b], p[c]) <= 0) continue; // a reflex (or straight) corner is no ear
            bool empty = true;
            for (uint32_t k : left) {
                if (k == a || k == b || k == c) continue;
                if (Turn(p[a], p[b], p[k]) >= 0 && Turn(p[b], p[c], p[k]) >= 0 && Turn(p[c], p[a], p[k]) >= 0) empty = false;
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {a, b, c});
            left.erase(left.begin() + std::ptrdiff_t(i));
            clipped = true;
        }
        if (!clipped) return {};
    }
    triangles.insert(triangles.end(), left.begin(), left.end());
    return triangles;
}

} // namespace

MeshRef MeshBuilder::Outline(const std::vector<OutlinePoint>& outline, float width, float bevel, std::string& error) {
    const size_t n = outline.size();
    if (n < 3) {
        error = "an outline needs at least 3 corners; got " + std::to_string(n);
        return nullptr;
    }
    std::vector<OutlinePoint> pts = outline;
    std::vector<MeshUv> flat(n);
    for (size_t i = 0; i < n; ++i) flat[i] = {pts[i].z, pts[i].y};
    const float area = TwiceArea(flat);
    if (std::abs(area) < 1e-8f || Crosses(flat)) {
        error = "an outline must be a polygon whose edges do not cross";
        return nullptr;
    }
    if (area < 0) {
        std::reverse(pts.begin(), pts.end());
        std::reverse(flat.begin(), flat.end());
    }
    const float half = std::abs(width) * 0.5f;
    bevel = std::max(bevel, 0.0f);
    // Outward normals of each edge i -> i+1 in the (z, y) plane, as (z, y).
    std::vector<MeshUv> normal(n);
    for (size_t i = 0; i < n; ++i) {
        const MeshUv &a = flat[i], &b = flat[(i + 1) % n];
        const float dz = b.u - a.u, dy = b.v - a.v, len = std::hypot(dz, dy);
        normal[i] = {dy / len, -dz / len};
    }
    // The flat sides' outline: each corner moved in by `bevel` along its mitre.
    std::vector<MeshUv> side(n);
    for (size_t i = 0; i < n; ++i) {
        const MeshUv &n0 = normal[(i + n - 1) % n], &n1 = normal[i];
        MeshUv m{n0.u + n1.u, n0.v + n1.v};
        const float len = std::hypot(m.u, m.v);
        float reach = bevel;
        if (len > 1e-6f) {
            m = {m.u / len, m.v / len};
            // A sharp corner's mitre runs far out; a bevel that long would cut into the body.
            reach = std::min(bevel / std::max(m.u * n1.u + m.v * n1.v, 1e-3f), 3 * bevel);
        }
        side[i] = {flat[i].u - m.u * reach, flat[i].v - m.v * reach};
    }
    // Cut back too far, an edge of the sides turns round (a square inset past its middle comes
    // out turned half a turn, still a polygon): every edge must keep its way.
    bool turned = false;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        turned |= (side[j].u - side[i].u) * (flat[j].u - flat[i].u) + (side[j].v - side[i].v) * (flat[j].v - flat[i].v) <= 0;
    }
    const std::vector<uint32_t> caps = turned ? std::vector<uint32_t>{} : Triangulate(side);
    if (caps.empty() || TwiceArea(side) <= 0 || Crosses(side)) {
        error = "the outline is too small for its bevel";
        return nullptr;
    }
    std::vector<float> band(n), flatSide(n);
    for (size_t i = 0; i < n; ++i) {
        flatSide[i] = half - pts[i].inset;
        band[i] = flatSide[i] - bevel;
        if (band[i] < 0) {
            error = "corner " + std::to_string(i) + " stands in further than half the width";
            return nullptr;
        }
    }
    auto at = [](const MeshUv& p, float x) { return Vec3{x, p.v, p.u}; };
    FlatFaces f;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const Vec3 out{0, normal[i].v, normal[i].u};
        f.Quad(at(flat[i], -band[i]), at(flat[j], -band[j]), at(flat[j], band[j]), at(flat[i], band[i]), out);
        if (bevel <= 0) continue;
        for (float s : {-1.0f, 1.0f})
            f.Quad(at(flat[i], s * band[i]), at(flat[j], s * band[j]), at(side[j], s * flatSide[j]),
                   at(side[i], s * flatSide[i]), out + Vec3::Right() * s);
    }
    for (size_t t = 0; t < caps.size(); t += 3)
        for (float s : {-1.0f, 1.0f}) {
            const uint32_t a = caps[t], b = caps[t + 1], c = caps[t + 2];
            f.Triangle(at(side[a], s * flatSide[a]), at(side[b], s * flatSide[b]), at(side[c], s * flatSide[c]),
                       {side[a].u, side[a].v}, {side[b].u, side[b].v}, {side[c].u, side[c].v}, Vec3::Right() * s);
        }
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
