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
    // `bevel` > 0 cuts every edge and corner back by that much (at most half the shortest
    // side), so a panel catches the light along its edges as a rounded one would.
    static MeshRef Box(const Vec3& size, float bevel = 0);
    // Along Y; `segments` around (at least 3). `bevel` > 0 cuts the rims of both ends back by
    // that much (a tyre's shoulders), at most the radius and half the height.
    static MeshRef Cylinder(float radius, float height, int segments, float bevel = 0);
    // A ramp: `size` is its footprint width (X), top height (Y) and length (Z). The slope
    // climbs towards +Z, with a vertical back face there.
    static MeshRef Wedge(const Vec3& size);
    // One corner of a side outline: `z` along, `y` up, and how far this corner's two sides
    // stand in from the full width (a roof narrower than the sills, a nose narrower than the doors).
    struct OutlinePoint {
        float z = 0, y = 0, inset = 0;
    };
    // A side outline pushed across X to `width`, centred on x = 0: a car's body in one piece,
    // bonnet, windscreen, roof and boot. The outline is a simple polygon (either winding, at
    // least 3 corners, no edges crossing, concave allowed); `bevel` cuts back the edges where its
    // band meets the two flat sides. Null with `error` for an outline that is no polygon or too
    // small for its bevel or insets.
    static MeshRef Outline(const std::vector<OutlinePoint>& outline, float width, float bevel, std::string& error);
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
