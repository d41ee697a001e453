/*
 * Checks that a picture has all its pixels, then hands it to stb to be written as an RGBA PNG,
 * turning a failure into a message.
 */
#include "engine/render/PngWriter.h"

// Kept private to this file so other code in the game may compile stb's writer too.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <cerrno>
#include <cstring>

namespace engine {

bool PngWriter::Write(const std::string& path, const Image2D& image, std::string& error) {
    // Widened before multiplying, so a large picture cannot overflow int and pass the check.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
        error = "no image to write";
        return false;
    }
    // Cleared so that a failure which sets no errno is not explained by an older error.
    errno = 0;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

} // namespace engine
