#pragma once
#include <filesystem>
#include <string>

#include "engine/render/Image2D.h"

namespace engine {

// A picture file (PNG, JPEG...) read into memory as RGBA; null with `error` saying why.
ImageRef LoadImageFile(const std::filesystem::path& file, std::string& error);

} // namespace engine
