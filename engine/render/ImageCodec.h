#pragma once
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Image2D.h"
#include "engine/render/ImageGenerator.h"

namespace engine {

// A picture in scene data is a recipe the game paints when the data is read:
//     {"pattern": "stripes", "colors": ["#FFFFFF", "#CC0000"], "size": 128, "count": 6, "angle": 45}
// pattern: solid, stripes, checker, gradient, dots, chevrons, flames, star or badge;
// colors: one or more colours; size: pixels a side, or [width, height] (64 unless given);
// count: bands, cells, dots, tongues or star points (4, or 5 for a star); angle: degrees;
// text: a badge's letters or number; smooth: linear filtering (true unless given).
// While a world runs, identical recipes share one image. null is no picture.
template <>
struct FieldCodec<ImageRef> {
    static constexpr const char* kName = "image";
    static void Read(const Json& j, ImageRef& out, const LoadContext& ctx);
    // The recipe the image was painted from; images made otherwise write their size only.
    static Json Write(const ImageRef& image);
};

// The recipe of a description, or a LoadError naming the field and what is wrong.
ImageRecipe ReadImageRecipe(const Json& j, const LoadContext& ctx);
Json WriteImageRecipe(const ImageRecipe& recipe);

} // namespace engine
