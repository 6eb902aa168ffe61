#pragma once
// GIF files for tests, built from palette indexes; the image data is compressed by the resource
// generator's encoder (tools/ui_resources/GifLzw.h), so the tests read what the pictures are.
// Thread: the test thread.
#include <cstdint>
#include <string>
#include <vector>

namespace gktest {

struct GifFrame {
    std::uint16_t left = 0;
    std::uint16_t top = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    // width x height indexes, row after row, in the rows' display order (the writer interlaces).
    std::vector<std::uint8_t> indexes;
    // Red, green, blue triples: a local colour table when not empty (2, 4, ... 256 entries).
    std::vector<std::uint8_t> localPalette;
    bool interlaced = false;
    // A graphic control extension before the image.
    bool control = false;
    std::uint16_t delay = 0;
    std::uint8_t disposal = 0;
    bool userInput = false;
    bool transparent = false;
    std::uint8_t transparentIndex = 0;
    // 0: the smallest size the palettes allow, at least 2.
    std::uint8_t minCodeSize = 0;
};

struct GifFile {
    std::string version = "89a";
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    // Red, green, blue triples: the global colour table when not empty (2, 4, ... 256 entries).
    std::vector<std::uint8_t> globalPalette;
    std::uint8_t background = 0;
    std::vector<GifFrame> frames;
    bool trailer = true;
};

// The indexes in the order an interlaced image stores its rows (passes of every 8th row from 0,
// every 8th from 4, every 4th from 2, every 2nd from 1).
std::vector<std::uint8_t> interlaceRows(const std::vector<std::uint8_t>& indexes, int width, int height);
std::vector<std::uint8_t> writeGif(const GifFile& file);

} // namespace gktest
