#pragma once
#include "engine/render/Image2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEnumCodec.h"

namespace engine {

enum class ImageFill { None, Horizontal, Vertical, Radial };

template <>
struct FieldCodec<ImageFill> {
    static constexpr const char* kName = "fill method";
    static constexpr std::array<const char*, 4> kNames = {"None", "Horizontal", "Vertical", "Radial"};
    static void Read(const Json& j, ImageFill& out, const LoadContext& ctx) {
        UiEnumCodec<ImageFill, 4>::Read(j, out, ctx, kNames);
    }
    static Json Write(const ImageFill& v) { return UiEnumCodec<ImageFill, 4>::Write(v, kNames); }
};

// A sprite (or a plain colour without one) stretched over the rectangle, optionally filled
// only part way: a bar growing sideways or upwards, or a dial sweeping round.
class Image : public Graphic {
public:
    ImageRef sprite;
    ImageFill fillMethod = ImageFill::None;
    float fillAmount = 1;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 top, 1 right, 2 bottom, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true; // radial fills only

    void SetFillAmount(float amount);
    void Populate(UiPainter& painter) override;
    bool PaintOutdated() const override { return !(Looks() == painted_); }

private:
    struct Look {
        Color color;
        const Image2D* sprite = nullptr;
        ImageFill fillMethod = ImageFill::None;
        float fillAmount = 1;
        int fillOrigin = 0;
        bool fillClockwise = true;
        bool operator==(const Look&) const = default;
    };
    Look Looks() const { return {color, sprite.get(), fillMethod, fillAmount, fillOrigin, fillClockwise}; }
    Look painted_; // what the last Populate drew
};

} // namespace engine
