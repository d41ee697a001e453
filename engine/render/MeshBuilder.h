#pragma once
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// The procedural shapes of the low-poly art: every face has its own vertices, so lighting is
// flat per face. All shapes are centred on the origin of their own bounds unless noted, sizes
// in metres, and every vertex is white so a material colour shows as it is.
class MeshBuilder {
public:
    static MeshRef Box(const Vec3& size);
    // Along Y; `segments` around (at least 3).
    static MeshRef Cylinder(float radius, float height, int segments);
    // A ramp: `size` is its footprint width (X), top height (Y) and length (Z). The slope
    // climbs towards +Z, with a vertical back face there.
    static MeshRef Wedge(const Vec3& size);
    // Horizontal, facing up, `segments` cells a side.
    static MeshRef Plane(float width, float length, int segments);
    // `segments` around the Y axis (at least 3), `rings` from pole to pole (at least 2).
    static MeshRef Sphere(float radius, int segments, int rings);
    // `heights` holds rows (along Z) of `columns` samples (along X), in metres; the grid is
    // centred in X and Z with `cellSize` metres between samples. Null with `error` when the
    // grid is smaller than 2x2 or not `columns` wide.
    static MeshRef Heightfield(const std::vector<float>& heights, int columns, float cellSize, std::string& error);
};

} // namespace engine
