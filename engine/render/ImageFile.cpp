/*
 * Decodes a picture file with stb_image and copies the pixels into a shared Image2D, so the
 * decoder's own buffer is freed before returning.
 */
#include "engine/render/ImageFile.h"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO_WARNINGS
#include <stb_image.h>

namespace engine {

ImageRef LoadImageFile(const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 forces four channels whatever the file holds, as the size given to memcpy
    // expects.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        error = "cannot read image " + file.string() + ": " + stbi_failure_reason();
        return nullptr;
    }
    auto image = std::make_shared<Image2D>(width, height);
    std::memcpy(image->rgba.data(), pixels, size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    return image;
}

} // namespace engine
