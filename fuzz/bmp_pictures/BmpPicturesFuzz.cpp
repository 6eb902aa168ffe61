// Fuzz target: a BMP picture of a skin (from the factory data, a picture archive or a memory
// stick) read by the kit's BMP converter, as the UI's bitmap provider reads it.
//
// Input: the file's bytes, handed over in pieces of sizes drawn from the input's hash.
//
// Checks: no sanitizer report and no assertion; a decode answers 0 or 1; a successful one gives
// one image, converted to 32 bits, of the width and height of the file's information header, whose
// pixel buffer holds them all.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "fuzz/common/PictureFuzz.h"
#include "gui_kit/image/GkBmpConverter.h"

#include <cstdint>
#include <string>

namespace {

std::uint32_t littleEndian(const std::uint8_t* bytes)
{
    return bytes[0] | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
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
    GkBmpConverter converter(0);
    if (feed.Decode(converter, 100) == 0) {
        return 0;
    }
    if (converter.ImageCount() != 1 || size < 26) {
        kvdfuzz::reportFinding("a BMP decode gave " + std::to_string(converter.ImageCount()) + " images from " +
                               std::to_string(size) + " bytes");
    }
    kvdfuzz::PictureFeed::CheckImage(converter, 0, littleEndian(data + 18), littleEndian(data + 22));
    return 0;
}
