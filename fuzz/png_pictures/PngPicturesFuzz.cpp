// Fuzz target: a PNG picture of a skin (from the factory data, a picture archive or a memory
// stick) read by the kit's PNG converter, as the UI's bitmap provider reads it.
//
// Input: the file's bytes, handed over in pieces of sizes drawn from the input's hash.
//
// Checks: no sanitizer report and no assertion; a decode answers 0 or 1; a successful one gives
// one image, converted to 32 bits, of the width and height of the file's header chunk, whose
// pixel buffer holds them all.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "fuzz/common/PictureFuzz.h"
#include "gui_kit/image/GkPngConverter.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::uint32_t bigEndian(const std::uint8_t* bytes)
{
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kvdfuzz::PictureFeed feed(data, size);
    GkPngConverter converter(0);
    if (feed.Decode(converter, 100) == 0) {
        return 0;
    }
    if (converter.ImageCount() != 1 || size < 24) {
        kvdfuzz::reportFinding("a PNG decode gave " + std::to_string(converter.ImageCount()) + " images from " +
                               std::to_string(size) + " bytes");
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The header chunk is the first chunk named IHDR; ancillary chunks may come before it.
    for (std::size_t at = 8; at + 8 + 13 <= size;) {
        const std::uint32_t length = bigEndian(data + at);
        if (std::memcmp(data + at + 4, "IHDR", 4) == 0) {
            width = bigEndian(data + at + 8);
            height = bigEndian(data + at + 12);
            break;
        }
        if (length > size) {
            break;
        }
        at += 12 + std::size_t{length};
    }
    kvdfuzz::PictureFeed::CheckImage(converter, 0, width, height);
    return 0;
}
