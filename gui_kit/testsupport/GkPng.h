#pragma once
// Pictures of the kit's screen for tests: the display copy of an L32Screen taken as a picture,
// and pictures written to and read from PNG files (red, green and blue, eight bits each).
// Thread: the test thread.
#include <cstdint>
#include <string>
#include <vector>

class L32Screen;

namespace gktest {

// A picture of 0x00RRGGBB pixels, row after row without gaps.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The display copy of the screen, Width() x Height(); the top byte of each pixel (a transparency
// level that a primitive may leave on the surface) is no part of what the screen shows and is
// cleared. Empty when the screen has no frame buffer.
Picture DisplayPicture(const L32Screen& screen);

// Writes rows of 0x00RRGGBB pixels, `stride` pixels apart, as a PNG; false when the file cannot be
// written or the size is not positive.
bool writePng(const std::string& path, const std::uint32_t* pixels, int width, int height, int stride);
bool writePng(const std::string& path, const Picture& picture);
// The screen's display copy.
bool writePng(const std::string& path, const L32Screen& screen);

// Reads a PNG of any colour type as 0x00RRGGBB pixels (alpha is dropped); false, with the
// reason in `error` when given, when the file is missing or no PNG.
bool readPng(const std::string& path, Picture& picture, std::string* error = nullptr);

} // namespace gktest
