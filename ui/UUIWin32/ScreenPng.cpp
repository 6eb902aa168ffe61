#include "ui/UUIWin32/ScreenPng.h"

#include <cstddef>
#include <vector>

// The image library's writer, kept private to this unit (static functions, so that no other copy
// of the library in the program clashes with it); the source is compiled on its own, never in a
// unity batch, so its macros stay here.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace UUIWin32 {

bool writeScreenPng(const std::string& path, const std::uint32_t* pixels, std::int32_t width, std::int32_t height,
                    std::int32_t stride)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || stride < width) {
        return false;
    }
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        for (std::int32_t x = 0; x < width; ++x) {
            rgb.push_back(static_cast<unsigned char>(row[x] >> 16));
            rgb.push_back(static_cast<unsigned char>(row[x] >> 8));
            rgb.push_back(static_cast<unsigned char>(row[x]));
        }
    }
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

} // namespace UUIWin32
