#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Image2D.h"

namespace engine {

// The smaller copies of a picture that a surface is drawn from at a distance, each half the
// one before (rounded down, never below a pixel) down to one pixel, every pixel the average
// of the 2x2 block it covers (an odd last row or column is left out, as the halving drops it).
// Made here rather than by the driver: a software renderer spends longer compiling its
// shader for that on first use than this takes for any texture the game draws.
std::vector<Image2D> MipChain(const Image2D& image);

} // namespace engine
