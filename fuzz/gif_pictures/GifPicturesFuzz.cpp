// Fuzz target: a GIF picture of a skin, still or animated (from the factory data, a picture
// archive or a memory stick) read by the kit's GIF converter, as the UI's bitmap providers read it.
//
// Input: the file's bytes, handed over in pieces of sizes drawn from the input's hash, which also
// picks the most images to decode (2 as a still picture, 300 as an animation, or 1 to 4).
//
// Checks: no sanitizer report and no assertion; a decode answers 0 or 1 and never gives more
// images than asked for; after a successful one every image is converted to 32 bits at the width
// and height of its image descriptor (its frame record), and its pixel buffer holds them all.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "fuzz/common/PictureFuzz.h"
#include "gui_kit/image/GkGifConverter.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kvdfuzz::PictureFeed feed(data, size);
    const int maxima[] = {2, 300, 1, 2, 3, 4};
    const int maximum = maxima[feed.Next() % 6];
    GkGifConverter converter(0);
    const int result = feed.Decode(converter, maximum);
    if (converter.ImageCount() > maximum) {
        kvdfuzz::reportFinding("a GIF decode gave " + std::to_string(converter.ImageCount()) + " images of at most " +
                               std::to_string(maximum));
    }
    if (result == 0) {
        return 0;
    }
    for (int index = 0; index < converter.ImageCount(); ++index) {
        const GkGifFrameInfo& frame = converter.FrameInfo()[index];
        kvdfuzz::PictureFeed::CheckImage(converter, index, frame.width, frame.height);
    }
    return 0;
}
