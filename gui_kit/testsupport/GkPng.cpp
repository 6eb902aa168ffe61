/*
 * Turns the screen's display copy into a Picture and moves pictures to and from PNG files through
 * the stb libraries. The writePng overloads for a Picture and for a screen both end in the one
 * that takes raw rows, which makes the checks on pointer and size.
 */
#include "gui_kit/testsupport/GkPng.h"

#include "gui_kit/screen/L32Screen.h"

#include <cstddef>

// The only unit that holds the image libraries' code (this source is compiled on its own, never
// in a unity batch: their macros stay here).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace gktest {

Picture DisplayPicture(const L32Screen& screen)
{
    Picture picture;
    const std::uint32_t* shown = screen.DisplayPixels();
    if (shown == nullptr) {
        return picture;
    }
    picture.width = screen.Width();
    picture.height = screen.Height();
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        // Rows lie Stride() pixels apart on the screen but without gaps in the picture, so each
        // row's start is worked out anew.
        const std::uint32_t* row = shown + static_cast<std::size_t>(y) * screen.Stride();
        for (int x = 0; x < picture.width; ++x) {
            picture.pixels.push_back(row[x] & 0x00FFFFFF);
        }
    }
    return picture;
}

bool writePng(const std::string& path, const std::uint32_t* pixels, int width, int height, int stride)
{
    // A stride below the width would make neighbouring rows overlap, so it is refused as well.
    if (pixels == nullptr || width <= 0 || height <= 0 || stride < width) {
        return false;
    }
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            // Red goes first, as the encoder expects its bytes: 0x00123456 becomes 12 34 56.
            rgb.push_back(static_cast<unsigned char>(row[x] >> 16));
            rgb.push_back(static_cast<unsigned char>(row[x] >> 8));
            rgb.push_back(static_cast<unsigned char>(row[x]));
        }
    }
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

bool writePng(const std::string& path, const Picture& picture)
{
    // The count must match before raw rows are read from the vector. An empty picture of 0 x 0
    // gets past this test but is refused by the size check of the other overload.
    if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        return false;
    }
    return writePng(path, picture.pixels.data(), picture.width, picture.height, picture.width);
}

bool writePng(const std::string& path, const L32Screen& screen)
{
    // A screen without a frame buffer gives a null pointer here, and the result is false.
    return writePng(path, screen.DisplayPixels(), screen.Width(), screen.Height(), screen.Stride());
}

bool readPng(const std::string& path, Picture& picture, std::string* error)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 3 asks for three bytes per pixel whatever the file holds, so the loop below can
    // step by 3; channels receives the file's own count and is not used.
    unsigned char* rgb = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (rgb == nullptr) {
        if (error != nullptr) {
            *error = stbi_failure_reason();
        }
        return false;
    }
    // The caller's picture is touched only from here on, so a failed read leaves it as it was.
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const unsigned char* p = rgb + 3 * i;
        picture.pixels[i] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    stbi_image_free(rgb);
    return true;
}

} // namespace gktest
