#pragma once
#include <vector>

#include "engine/render/Image2D.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiNode.h"

namespace engine {

class FontAtlas;
struct TextLayout;

// What a widget draws with: quads in its node's plane, turned to screen pixels, tinted by the
// buttons above it and clipped by the masks above it.
class UiPainter {
public:
    UiPainter(UiDrawList& list, FontAtlas& fonts, std::vector<ImageRef>& keepAlive, double time)
        : list_(list), fonts_(fonts), keepAlive_(keepAlive), time_(time) {}

    void SetNode(const UiNode& node) { node_ = &node; }
    const UiNode& Node() const { return *node_; }
    FontAtlas& Fonts() { return fonts_; }
    // Real seconds since the game started, for blinking carets.
    double Time() const { return time_; }

    // Corners top-left, top-right, bottom-right, bottom-left on the node's plane. `clip`
    // narrows the node's own clip (an input field keeps its text inside its box).
    void Quad(const UiVec2 corners[4], const UiVec2 uv[4], Color color, const Image2D* texture,
              const UiClipRect* clip = nullptr);
    void Rect(const UiRect& rect, const UiRect& uv, Color color, const Image2D* texture, const UiClipRect* clip = nullptr);
    // The image stays alive until the list is rebuilt, even if its widget goes meanwhile.
    const Image2D* Use(const ImageRef& image);
    void Text(const TextLayout& layout, Color color, UiVec2 offset = {}, const UiClipRect* clip = nullptr);

private:
    UiDrawList& list_;
    FontAtlas& fonts_;
    std::vector<ImageRef>& keepAlive_;
    double time_;
    const UiNode* node_ = nullptr;
};

} // namespace engine
