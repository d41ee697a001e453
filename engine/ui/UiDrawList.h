#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Image2D.h"

namespace engine {

// What the UI hands the renderer each frame: textured, coloured triangles in screen pixels
// (origin top left, y down), in draw order, each run clipped to a rectangle.
struct UiVertex {
    float x, y;   // pixels
    float u, v;   // texture coordinates, 0..1, v down
    Color color;  // multiplies the texture
};

struct UiClipRect {
    float x = 0, y = 0, width = 1e9f, height = 1e9f;
};

struct UiDrawCommand {
    const Image2D* texture = nullptr; // null: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    UiClipRect clip;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    int screenWidth = 0, screenHeight = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }

    // Four corners in order top-left, top-right, bottom-right, bottom-left. Quads that share a
    // texture and clip with the previous one join its command.
    void AddQuad(const UiVertex corners[4], const Image2D* texture, const UiClipRect& clip) {
        const uint32_t base = uint32_t(vertices.size());
        vertices.insert(vertices.end(), corners, corners + 4);
        const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        bool joins = !commands.empty() && commands.back().texture == texture && SameClip(commands.back().clip, clip);
        if (!joins) commands.push_back(UiDrawCommand{texture, uint32_t(indices.size()), 0, clip});
        indices.insert(indices.end(), quad, quad + 6);
        commands.back().indexCount += 6;
    }

private:
    static bool SameClip(const UiClipRect& a, const UiClipRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

} // namespace engine
