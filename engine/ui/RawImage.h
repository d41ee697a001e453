#pragma once
#include "engine/render/Image2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A texture shown as it is, e.g. a render target or a minimap; uvRect picks the part shown.
class RawImage : public Graphic {
public:
    ImageRef texture;
    UiRect uvRect{0, 0, 1, 1};

    void Populate(UiPainter& painter) override;
    bool PaintOutdated() const override {
        return !(paintedColor_ == color) || paintedTexture_ != texture.get() || !(paintedUv_ == uvRect);
    }

private:
    Color paintedColor_;
    const Image2D* paintedTexture_ = nullptr;
    UiRect paintedUv_;
};

} // namespace engine
