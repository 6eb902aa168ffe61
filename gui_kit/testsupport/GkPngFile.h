#pragma once
// PNG files for tests, written by libpng from samples: any colour type, bit depth, interlacing and
// filter choice, with extra chunks where a test wants them; and the places of a file's chunks, for
// tests that damage one.
// Thread: the test thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gktest {

struct PngChunk {
    // Four letters; a lower-case first letter makes it ancillary.
    std::string name;
    std::vector<std::uint8_t> data;
    // Before the palette (true) or after it, before the image data (false).
    bool beforePalette = false;
};

struct PngLayout {
    int width = 0;
    int height = 0;
    // 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGB with alpha.
    int colourType = 6;
    int bitDepth = 8;
    bool interlaced = false;
    // libpng's filter flags (PNG_FILTER_NONE ... PNG_FILTER_PAETH, PNG_ALL_FILTERS); 0: libpng's choice.
    int filters = 0;
    // width x height pixels, each with the colour type's channels, values within the bit depth.
    std::vector<std::uint16_t> samples;
    // Red, green, blue triples, for colour type 3.
    std::vector<std::uint8_t> palette;
    std::vector<PngChunk> chunks;
};

// The file's bytes; empty when libpng refused the layout (the reason in `error` when given).
std::vector<std::uint8_t> writePngFile(const PngLayout& layout, std::string* error = nullptr);

// The offset of the first chunk of that name (its length field), or npos.
std::size_t findChunk(const std::vector<std::uint8_t>& file, const char* name);

} // namespace gktest
