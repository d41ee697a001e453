#pragma once
#include <string>

#include "engine/render/Image2D.h"

namespace engine {

class PngWriter {
public:
    // False with `error` when the file cannot be written.
    static bool Write(const std::string& path, const Image2D& image, std::string& error);
};

} // namespace engine
