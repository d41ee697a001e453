#pragma once
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Mesh.h"

namespace engine {

// A mesh in scene data is one of the renderer's shapes or several of them put together:
//     {"shape": "cylinder", "size": [0.6, 0.26, 0.6], "segments": 14}
//     {"parts": [{"shape": "box", "size": [1.8, 0.6, 4], "position": [0, 0.5, 0]},
//                {"shape": "wedge", "size": [1.6, 0.5, 1], "rotation": [0, 180, 0], "subMesh": 1}]}
// Shapes and sizes read as on MeshRenderer (size defaults to [1, 1, 1], segments to 12). A part
// is placed by its position and rotation (degrees) and drawn with the material of its
// `subMesh` (0 unless given); sub-meshes are numbered from 0 without gaps. null is no mesh.
// Texture coordinates: "uv": [u0, v0, u1, v1] says where a shape's own 0..1 square lands
// ([0, 1, 1, 0] turns a picture upright on a plane, whose v runs along +z); "uvMetres": 1.5
// instead repeats a picture every 1.5 m over the placed faces, upright from outside and
// continuous from one part to the next (liveries over a body of several boxes).
// Rounded panels: "bevel": 0.05 cuts a box's or a cylinder's edges back by 5 cm. A side
// outline pushed across X makes a body in one piece:
//     {"shape": "outline", "size": [1.8, 1, 1], "bevel": 0.06,
//      "outline": [[-2, 0.3], [2, 0.3], [2, 0.8], [0.6, 0.9], [0, 1.4, 0.12], [-1.8, 1.3, 0.12], [-2, 0.8]]}
// Corners are [z, y] or [z, y, inset] in metres (inset: that corner's sides stand in, as a roof
// narrower than the sills); the size's height and length scale the outline, its width is the width.
template <>
struct FieldCodec<MeshRef> {
    static constexpr const char* kName = "mesh";
    // A description read before in this world gives the same mesh again.
    static void Read(const Json& j, MeshRef& out, const LoadContext& ctx);
    // Meshes are written as their size only: what they were built from is not kept.
    static Json Write(const MeshRef& mesh);

private:
    static void ReadNew(const Json& j, MeshRef& out, const LoadContext& ctx);
};

} // namespace engine
