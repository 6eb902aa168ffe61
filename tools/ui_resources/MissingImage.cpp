#include "tools/ui_resources/MissingImage.h"

#include "tools/ui_resources/Canvas.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <vector>

namespace uires {

namespace {

constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kBlack = 0x000000;
// The text chunk's keyword and the start of its text; the rest of the text is blanks.
constexpr char kPadKeyword[] = "Comment";
constexpr char kPadText[] = "placeholder of a missing picture";

void appendToString(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// What libpng writes: plain data only, so that no C++ object lives across its error jump.
struct PngJob {
    png_uint_32 width;
    png_uint_32 height;
    png_bytep* rows;
    png_colorp palette;
    int paletteEntries;
    // Written after the pixel data when not null.
    png_textp text;
    std::string* out;
};

bool runPngJob(const PngJob& job)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    png_infop endInfo = info ? png_create_info_struct(png) : nullptr;
    if (endInfo == nullptr) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_info_struct(png, &endInfo);
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, job.out, appendToString, flushNothing);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, job.width, job.height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, job.palette, job.paletteEntries);
    if (job.text != nullptr) {
        png_set_text(png, endInfo, job.text, 1);
    }
    png_write_info(png, info);
    png_write_image(png, job.rows);
    png_write_end(png, endInfo);
    png_destroy_info_struct(png, &endInfo);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Writes the canvas of black and yellow as a 4-bit palette PNG; with padText a text chunk after
// the pixel data holds it.
bool writePng(const Canvas& canvas, const std::string* padText, std::string& out, std::string& error)
{
    out.clear();
    const std::size_t rowBytes = static_cast<std::size_t>(canvas.width() + 1) / 2;
    std::vector<png_byte> pixels(rowBytes * static_cast<std::size_t>(canvas.height()), 0);
    std::vector<png_bytep> rows(static_cast<std::size_t>(canvas.height()));
    for (int y = 0; y < canvas.height(); ++y) {
        rows[static_cast<std::size_t>(y)] = pixels.data() + rowBytes * static_cast<std::size_t>(y);
        for (int x = 0; x < canvas.width(); ++x) {
            // Index 0 yellow, 1 black.
            const unsigned value = canvas.pixel(x, y) == kBlack ? 1 : 0;
            rows[static_cast<std::size_t>(y)][x / 2] |= static_cast<png_byte>(value << (x % 2 == 0 ? 4 : 0));
        }
    }
    png_color palette[2] = {{0xFF, 0xFF, 0x00}, {0x00, 0x00, 0x00}};
    std::string keyword = kPadKeyword;
    std::string textCopy = padText ? *padText : std::string();
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = keyword.data();
    text.text = textCopy.data();
    text.text_length = textCopy.size();
    const PngJob job{static_cast<png_uint_32>(canvas.width()),
                     static_cast<png_uint_32>(canvas.height()),
                     rows.data(),
                     palette,
                     2,
                     padText ? &text : nullptr,
                     &out};
    if (!runPngJob(job)) {
        error = "libpng failed to write the placeholder picture";
        return false;
    }
    return true;
}

} // namespace

bool missingImagePng(const std::string& fontFile, std::string& png, std::string& error)
{
    // The largest font whose longer word fits the width with a pixel to spare on each side and
    // whose two lines fit the height.
    RenderedFont font;
    int rows = kMissingImageHeight / 2;
    for (; rows >= 6; --rows) {
        if (!renderFont(fontFile, rows, {CodeRange{32, 126}}, font, error)) {
            return false;
        }
        if (Canvas::textWidth(font, "missing") <= kMissingImageWidth - 2) {
            break;
        }
    }
    if (rows < 6) {
        error = "no size of " + fontFile + " fits the words into the placeholder picture";
        return false;
    }
    // The words one below the other, then moved so that their ink sits in the middle.
    Canvas words(kMissingImageWidth, kMissingImageHeight, kYellow);
    const int gap = (kMissingImageHeight - 2 * rows) / 3;
    int top = gap;
    for (const char* word : {"missing", "image"}) {
        words.drawText(font, word, (kMissingImageWidth - Canvas::textWidth(font, word)) / 2, top, kBlack);
        top += rows + gap;
    }
    int first = kMissingImageHeight;
    int last = -1;
    for (int y = 0; y < kMissingImageHeight; ++y) {
        for (int x = 0; x < kMissingImageWidth; ++x) {
            if (words.pixel(x, y) == kBlack) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
        }
    }
    const int shift = last < 0 ? 0 : (kMissingImageHeight - (last - first + 1)) / 2 - first;
    Canvas canvas(kMissingImageWidth, kMissingImageHeight, kYellow);
    for (int y = 0; y < kMissingImageHeight; ++y) {
        for (int x = 0; x < kMissingImageWidth; ++x) {
            if (words.pixel(x, y) == kBlack) {
                canvas.set(x, y + shift, kBlack);
            }
        }
    }
    // A first run measures the file without padding; the padding chunk has 12 bytes of frame and
    // the keyword with its terminator.
    std::string bare;
    if (!writePng(canvas, nullptr, bare, error)) {
        return false;
    }
    const std::size_t frame = 12 + sizeof kPadKeyword;
    if (bare.size() + frame > kMissingImageBytes) {
        error = "the placeholder picture takes " + std::to_string(bare.size()) + " bytes and its padding " +
                std::to_string(frame) + ", more than " + std::to_string(kMissingImageBytes);
        return false;
    }
    std::string padText = kPadText;
    padText.resize(kMissingImageBytes - bare.size() - frame, ' ');
    if (!writePng(canvas, &padText, png, error)) {
        return false;
    }
    if (png.size() != kMissingImageBytes) {
        error = "the padded placeholder picture takes " + std::to_string(png.size()) + " bytes, not " +
                std::to_string(kMissingImageBytes);
        return false;
    }
    return true;
}

std::string missingImageSource(const std::string& png, const std::string& fontFile)
{
    const std::size_t slash = fontFile.find_last_of('/');
    std::ostringstream out;
    out << "// Generated by tools/ui_resources with libpng, the words in "
        << (slash == std::string::npos ? fontFile : fontFile.substr(slash + 1))
        << ": the placeholder picture, its type tag\n"
        << "// and its " << png.size() << " bytes of PNG file. The build writes it anew; do not edit.\n"
        << "#include \"ui/UICUtil/pictures/UICUtilMissingImage.h\"\n\n"
        << "namespace UICUtil {\n\n"
        << "const unsigned char kMissingImage[" << png.size() + 3 << "] = {\n    'p', 'n', 'g',\n";
    for (std::size_t i = 0; i < png.size(); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(png[i]));
        out << (i % 16 == 0 ? "    " : " ") << hex << ',';
        if (i % 16 == 15 || i + 1 == png.size()) {
            out << '\n';
        }
    }
    out << "};\n\n} // namespace UICUtil\n";
    return out.str();
}

} // namespace uires
