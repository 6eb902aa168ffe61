// The GUI kit's picture converters on a 480 x 272 picture, the machine screen's size, as the UI's
// bitmap providers use them (the bytes fed from memory, 32-bit output, the image taken and
// released): a PNG of RGB with alpha decoded and converted by GkPngConverter against libpng's
// simplified reader into 32-bit BGRA rows; a GIF of 256 colours decoded and converted by
// GkGifConverter against a plain LZW loop over the same image data that looks each index up in the
// palette. The pictures are made at the start from pixel arrays: the PNG written by libpng, the
// GIF by the kit tests' plain LZW encoder.
#include "bench/BenchSupport.h"
#include "gui_kit/image/GkGifConverter.h"
#include "gui_kit/image/GkPngConverter.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkGifFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>
#include <png.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;

// The smoke run cuts each side to about a tenth, 48 x 27 or 1,296 pixels instead of 130,560.
// pngFile and gifPicture build their pictures from these sizes once and keep them.
int pictureWidth()
{
    return kvdbench::smoke() ? 48 : 480;
}

int pictureHeight()
{
    return kvdbench::smoke() ? 27 : 272;
}

// A skin-like picture: a vertical gradient, a few flat panels with frames, a round button with
// soft edges (alpha) and some fine texture, 0xAARRGGBB.
std::vector<std::uint32_t> skinPixels(int width, int height)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both gradients stay within a byte at the full size: red runs from 40 to 189 down the
            // 272 rows, green from 60 to 159 across the 480 columns.
            std::uint32_t red = static_cast<std::uint32_t>(40 + y * 150 / height);
            std::uint32_t green = static_cast<std::uint32_t>(60 + x * 100 / width);
            std::uint32_t blue = 200;
            std::uint32_t alpha = 255;
            // Panels repeat every 160 x 90 pixels and cover x 11 to 149 and y 9 to 79 of each
            // tile. The frame test below picks exactly the outermost ring of that area, so its
            // four numbers must move together with these bounds.
            const bool panel = (x % 160) > 10 && (x % 160) < 150 && (y % 90) > 8 && (y % 90) < 80;
            if (panel) {
                const bool frame = (x % 160) == 11 || (x % 160) == 149 || (y % 90) == 9 || (y % 90) == 79;
                red = frame ? 20 : 230;
                green = frame ? 20 : 230;
                blue = frame ? 20 : 235;
            }
            // The circle repeats every 80 x 68 pixels around the tile's centre and is painted over
            // panels and gradient alike. Working with squared distances avoids a root: 900 stands
            // for a radius of 30.
            const int dx = x % 80 - 40;
            const int dy = y % 68 - 34;
            const int r2 = dx * dx + dy * dy;
            if (r2 < 900) {
                red = 250;
                green = static_cast<std::uint32_t>(120 + r2 / 10);
                blue = 30;
                // Opaque up to a squared distance of 700, then fading outwards: 701 gives 253, 800
                // gives 127 and 899 gives 1, so no pixel becomes fully transparent.
                alpha = r2 > 700 ? static_cast<std::uint32_t>((900 - r2) * 255 / 200) : 255;
            }
            // Texture: the low bits of a hash.
            const std::uint32_t noise =
                (static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(y) * 19349663U) >> 28;
            // The texture adds 0 to 3 to red alone, so neighbouring pixels differ and the PNG has
            // no long flat runs to compress. In the GIF most of it disappears: a panel's 230 to
            // 233 share their top three bits and so fall on one palette index.
            red = std::min<std::uint32_t>(255, red + (noise & 3));
            // On a little-endian machine this word lies in memory as blue, green, red, alpha,
            // which is the byte order of PNG_FORMAT_BGRA. The pixels can therefore go to libpng,
            // and be compared with decoded rows, without any reordering.
            pixels[static_cast<std::size_t>(y) * width + x] = alpha << 24 | red << 16 | green << 8 | blue;
        }
    }
    return pixels;
}

std::vector<std::uint8_t> pngOf(const std::vector<std::uint32_t>& pixels, int width, int height)
{
    png_image image;
    // libpng's simplified interface needs the structure zeroed, its opaque pointer above all,
    // before the version and the picture's fields are filled in.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes nothing and only reports in size how much memory the file
    // needs; the second call then writes into a buffer of that length. A row stride of 0 means
    // rows packed without gaps, as skinPixels lays them out.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<std::uint8_t> file(size);
    if (size == 0 || !png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr)) {
        file.clear();
    }
    file.resize(size);
    return file;
}

// The UI's memory feed: up to 32,000 bytes offered per call, advanced by what PutData took.
struct MemoryFeed {
    // Not owned: the vector must stay alive and unchanged for as long as a converter may still ask
    // for data.
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::size_t at = 0;
};
// Global because the callback is a plain function that is handed no pointer to its feed.
// decodeWith rewinds it for each decode, so two decodes must never run at the same time.
MemoryFeed g_feed;

// Returns 0 when the converter does not ask for data or the bytes are used up, and 1 after
// offering a piece. Since only what PutData accepted counts, a remainder is offered again on the
// next call: a file of 40,000 bytes goes over as 32,000 and 8,000 if everything is taken.
int feedCallback(std::uint16_t, std::uint16_t state, GkImageConverter* converter)
{
    if ((state & GkImageConverter::kMoreData) == 0 || g_feed.at >= g_feed.bytes->size()) {
        return 0;
    }
    const std::size_t offer = std::min<std::size_t>(32000, g_feed.bytes->size() - g_feed.at);
    g_feed.at += converter->PutData(g_feed.bytes->data() + g_feed.at, offer);
    return 1;
}

L32Screen& releaseScreen()
{
    // A screen of 4 x 1 pixels, since it is needed only for its DestroyBitmap and nothing is drawn
    // on it. Being static, it is constructed once and not in every timed iteration.
    static L32Screen screen(GkRectangle(0, 0, 3, 0));
    return screen;
}

// Decodes and converts the bytes with the converter as the providers do; the image, or null.
GkBitmap* decodeWith(GkImageConverter& converter, const std::vector<std::uint8_t>& bytes, int maximum)
{
    // The feed, the output format and the callback have to be in place before DecodeImages asks
    // for data, and ConvertImages has to run before the image is fetched. Any count other than
    // exactly one image gives null. The caller releases the returned bitmap through releaseScreen.
    g_feed = {&bytes, 0};
    converter.SetOutputFormat(nullptr, GkImageConverter::kColourCode32, false);
    converter.SetDataCallback(feedCallback);
    if (converter.DecodeImages(maximum) != 1) {
        return nullptr;
    }
    converter.ConvertImages();
    return converter.GetImage(0);
}

const std::vector<std::uint8_t>& pngFile()
{
    // Built on the first call, which both PNG runs make ahead of their timed loops, so they decode
    // the same bytes and neither measures the encoding.
    static const std::vector<std::uint8_t> file =
        pngOf(skinPixels(pictureWidth(), pictureHeight()), pictureWidth(), pictureHeight());
    return file;
}

void BM_PngDecode_kvd(benchmark::State& state)
{
    const std::vector<std::uint8_t>& file = pngFile();
    // PNG is lossless, so the decoded rows must match the source pixels byte for byte, alpha
    // included. The comparison takes the image's rows as packed, with no padding between them.
    const std::vector<std::uint32_t> expected = skinPixels(pictureWidth(), pictureHeight());
    for (auto _ : state) {
        // A new converter for each picture, so its construction, the decoding, the conversion and
        // the release of the image all count towards the measured time.
        GkPngConverter converter(0);
        GkBitmap* image = decodeWith(converter, file, 100);
        if (image == nullptr) {
            state.SkipWithError("the PNG did not decode");
            break;
        }
        benchmark::DoNotOptimize(image->data);
        if (state.iterations() == 0 &&
            std::memcmp(image->data, expected.data(), expected.size() * sizeof(std::uint32_t)) != 0) {
            state.SkipWithError("the PNG decoded to other pixels");
        }
        releaseScreen().DestroyBitmap(image);
    }
}

void BM_PngDecode_libpng(benchmark::State& state)
{
    const std::vector<std::uint8_t>& file = pngFile();
    for (auto _ : state) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
            state.SkipWithError("libpng did not read the PNG");
            break;
        }
        // Reading the header has set format to that of the file; overwriting it asks libpng to
        // convert while it finishes. It must happen before PNG_IMAGE_SIZE, which computes the
        // buffer from the format: 480 x 272 x 4 = 522,240 bytes.
        image.format = PNG_FORMAT_BGRA;
        // Allocated inside the loop, because the converter on the other side also has to provide a
        // new image for each picture.
        std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
            state.SkipWithError("libpng did not finish the PNG");
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}

// The GIF: the skin's pixels reduced to 256 colours (3-3-2), one image.
struct GifPicture {
    std::vector<std::uint8_t> file;
    // 256 entries of three bytes, red, green, blue. The GIF writer, the pixel check and the LZW
    // loop all use this one table.
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> indexes;
    // Where the image data (minimum code size, then the sub-blocks) start in the file.
    std::size_t dataAt = 0;
};

const GifPicture& gifPicture()
{
    static const GifPicture picture = [] {
        GifPicture made;
        const int width = pictureWidth();
        const int height = pictureHeight();
        for (int i = 0; i < 256; ++i) {
            // An index holds three bits of red, three of green and two of blue, each stretched to
            // 0..255. Index 236 (binary 111 011 00) becomes red 255, green 109 and blue 0.
            made.palette.push_back(static_cast<std::uint8_t>((i >> 5) * 255 / 7));
            made.palette.push_back(static_cast<std::uint8_t>((i >> 2 & 7) * 255 / 7));
            made.palette.push_back(static_cast<std::uint8_t>((i & 3) * 255 / 3));
        }
        // Keeps the top bits of each channel and drops alpha, in the same layout as the palette
        // above. A button's centre with red 250, green 120 and blue 30 gives 0xE0 | 0x0C | 0 =
        // 236.
        for (std::uint32_t pixel : skinPixels(width, height)) {
            made.indexes.push_back(
                static_cast<std::uint8_t>((pixel >> 16 & 0xE0) | (pixel >> 11 & 0x1C) | (pixel >> 6 & 3)));
        }
        gktest::GifFile file;
        file.width = static_cast<std::uint16_t>(width);
        file.height = static_cast<std::uint16_t>(height);
        file.globalPalette = made.palette;
        gktest::GifFrame frame;
        frame.width = file.width;
        frame.height = file.height;
        frame.indexes = made.indexes;
        // The offset below, 791, counts on the image descriptor following the global palette
        // directly. An extension block or a local palette in front of the image data would shift
        // it, and the LZW loop would start on the wrong byte.
        file.frames = {frame};
        made.file = gktest::writeGif(file);
        // Header 13, global table 768, image descriptor 10.
        made.dataAt = 13 + 768 + 10;
        return made;
    }();
    return picture;
}

void BM_GifDecode_kvd(benchmark::State& state)
{
    const GifPicture& picture = gifPicture();
    for (auto _ : state) {
        GkGifConverter converter(0);
        GkBitmap* image = decodeWith(converter, picture.file, 100);
        if (image == nullptr) {
            state.SkipWithError("the GIF did not decode");
            break;
        }
        benchmark::DoNotOptimize(image->data);
        if (state.iterations() == 0) {
            const auto* pixels = static_cast<const std::uint32_t*>(image->data);
            for (std::size_t i = 0; i < picture.indexes.size(); ++i) {
                // The expected word is 0x00RRGGBB with a zero top byte, the same as in the LZW
                // loop's colour table: index 236 must come out as 0x00FF6D00.
                const std::uint8_t* rgb = picture.palette.data() + std::size_t{picture.indexes[i]} * 3;
                if (pixels[i] != (std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2])) {
                    state.SkipWithError("the GIF decoded to other pixels");
                    break;
                }
            }
        }
        releaseScreen().DestroyBitmap(image);
    }
}

// A plain GIF LZW decoder: codes read straight from the sub-blocks, strings unwound on a stack,
// each index looked up in a table of 32-bit colours made from the palette.
void BM_GifDecode_lzwLoop(benchmark::State& state)
{
    const GifPicture& picture = gifPicture();
    const std::size_t count = picture.indexes.size();
    for (auto _ : state) {
        std::vector<std::uint32_t> out(count);
        std::uint32_t colours[256];
        for (int i = 0; i < 256; ++i) {
            const std::uint8_t* rgb = picture.palette.data() + i * 3;
            colours[i] = std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
        }
        // The tables keep their contents between iterations. That does no harm, because an entry
        // is written again before a code can refer to it, and unwinding stops at the single-index
        // codes without reading their prefix.
        static std::uint16_t prefix[4096];
        static std::uint8_t suffix[4096];
        static std::uint8_t stack[4097];
        const std::uint8_t* data = picture.file.data() + picture.dataAt;
        // With a minimum code size of 8, the clear code is 256, the end code 257, the first free
        // entry 258, and codes start 9 bits wide.
        const int minSize = *data++;
        const int clear = 1 << minSize;
        for (int i = 0; i < clear; ++i) {
            suffix[i] = static_cast<std::uint8_t>(i);
        }
        int size = minSize + 1;
        int next = clear + 2;
        // -1 marks that no code has come since the last clear, so there is no string yet to extend
        // into a new entry.
        int old = -1;
        std::uint8_t first = 0;
        std::uint32_t bits = 0;
        int bitCount = 0;
        int blockLeft = 0;
        std::size_t at = 0;
        // Only the pixel count and the end code stop this loop, so the data must be one complete
        // image, as gifPicture makes it.
        while (at < count) {
            // Codes are packed from the lowest bit up and may straddle bytes and sub-blocks, so a
            // sub-block's length byte is taken out wherever the previous block ends. At most 11
            // bits are left before a byte is added, so bits never holds more than 19.
            while (bitCount < size) {
                if (blockLeft == 0) {
                    blockLeft = *data++;
                }
                bits |= std::uint32_t{*data++} << bitCount;
                bitCount += 8;
                --blockLeft;
            }
            int code = static_cast<int>(bits & ((1U << size) - 1));
            bits >>= size;
            bitCount -= size;
            if (code == clear) {
                size = minSize + 1;
                next = clear + 2;
                old = -1;
                continue;
            }
            if (code == clear + 1) {
                break;
            }
            int top = 4097;
            const int in = code;
            // The first code after a clear stands for a single index. It is written out as it is
            // and adds no entry.
            if (old < 0) {
                first = static_cast<std::uint8_t>(code);
                stack[--top] = first;
            } else {
                // The code may name the very entry this step is about to create. Its string is the
                // previous one followed by that string's own first index. After a clear, the codes
                // 5 and 258 give 5, then 5 5, and entry 258 becomes that pair.
                if (code >= next) {
                    stack[--top] = first;
                    code = old;
                }
                // The chain runs from the last index to the first. Filling the stack downwards
                // turns it round, so the string reads forwards from top.
                while (code > clear + 1) {
                    stack[--top] = suffix[code];
                    code = prefix[code];
                }
                first = suffix[code];
                stack[--top] = first;
                if (next < 4096) {
                    prefix[next] = static_cast<std::uint16_t>(old);
                    suffix[next] = first;
                    // Codes widen as soon as the next free entry no longer fits: once entry 511 is
                    // filled, next is 512 and codes take 10 bits. At 12 bits the width stays, and
                    // with 4096 entries the table stops growing until a clear.
                    if (++next == (1 << size) && size < 12) {
                        ++size;
                    }
                }
            }
            // The code as it was read, since unwinding has changed code itself.
            old = in;
            while (top < 4097 && at < count) {
                out[at++] = colours[stack[top++]];
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
}

} // namespace

BENCHMARK(BM_PngDecode_kvd)->Name("BM_PngDecode/kvd");
BENCHMARK(BM_PngDecode_libpng)->Name("BM_PngDecode/libpng");
BENCHMARK(BM_GifDecode_kvd)->Name("BM_GifDecode/kvd");
BENCHMARK(BM_GifDecode_lzwLoop)->Name("BM_GifDecode/lzwLoop");

// Each figure finds its two runs by their registered names, so renaming a benchmark above means
// changing it here too. The goal allows the converter twice the time of its baseline.
KVD_BENCH_FIGURE({"picture 480x272 RGBA PNG: GkPngConverter decode+convert / libpng simplified read, ns",
                  "BM_PngDecode/kvd", "BM_PngDecode/libpng", Metric::RealTime, nullptr, Goal::RatioAtMost, 2});
KVD_BENCH_FIGURE({"picture 480x272 GIF 256 colours: GkGifConverter decode+convert / plain LZW loop, ns",
                  "BM_GifDecode/kvd", "BM_GifDecode/lzwLoop", Metric::RealTime, nullptr, Goal::RatioAtMost, 2});
