#include "gui_kit/testsupport/GkPngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace gktest {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

void recordError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error != nullptr) {
        *error = message;
    }
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

int channelsOf(int colourType)
{
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// The rows in PNG's own layout: samples packed most significant bits first, 16-bit ones big-endian.
std::vector<std::vector<png_byte>> packRows(const PngSpec& spec)
{
    const int channels = channelsOf(spec.colourType);
    const std::size_t rowBits = static_cast<std::size_t>(spec.width) * channels * spec.bitDepth;
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(spec.height),
                                            std::vector<png_byte>((rowBits + 7) / 8, 0));
    for (int y = 0; y < spec.height; ++y) {
        std::vector<png_byte>& row = rows[static_cast<std::size_t>(y)];
        for (int i = 0; i < spec.width * channels; ++i) {
            const std::uint16_t sample = spec.samples[static_cast<std::size_t>(y) * spec.width * channels + i];
            if (spec.bitDepth == 16) {
                row[static_cast<std::size_t>(i) * 2] = static_cast<png_byte>(sample >> 8);
                row[static_cast<std::size_t>(i) * 2 + 1] = static_cast<png_byte>(sample);
            } else if (spec.bitDepth == 8) {
                row[static_cast<std::size_t>(i)] = static_cast<png_byte>(sample);
            } else {
                const int perByte = 8 / spec.bitDepth;
                const int shift = 8 - spec.bitDepth * (i % perByte + 1);
                row[static_cast<std::size_t>(i / perByte)] |= static_cast<png_byte>(sample << shift);
            }
        }
    }
    return rows;
}

// What libpng is given, all made beforehand: the function that sets up libpng's error jump keeps
// no object with a destructor and changes no local after the jump is set.
struct WriteJob {
    const PngSpec* spec;
    png_bytepp rows;
    png_colorp colours;
    int colourCount;
    png_unknown_chunkp unknown;
    int unknownCount;
    std::vector<std::uint8_t>* out;
    std::string* error;
};

bool runLibpng(const WriteJob& job)
{
    const PngSpec& spec = *job.spec;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job.error, recordError, ignoreWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, job.out, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width), static_cast<png_uint_32>(spec.height),
                 spec.bitDepth, spec.colourType, spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (spec.colourType == 3) {
        png_set_PLTE(png, info, job.colours, job.colourCount);
    }
    if (spec.filters != 0) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, spec.filters);
    }
    if (job.unknownCount > 0) {
        for (int i = 0; i < job.unknownCount; ++i) {
            // Critical chunks of unknown names are written only when asked for by name.
            png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, job.unknown[i].name, 1);
        }
        png_set_unknown_chunks(png, info, job.unknown, job.unknownCount);
        for (int i = 0; i < job.unknownCount; ++i) {
            png_set_unknown_chunk_location(png, info, i, job.unknown[i].location);
        }
    }
    png_write_info(png, info);
    if (spec.interlaced) {
        png_set_interlace_handling(png);
    }
    png_write_image(png, job.rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::vector<std::uint8_t> writePngFile(const PngSpec& spec, std::string* error)
{
    std::vector<std::uint8_t> out;
    const std::size_t expected =
        static_cast<std::size_t>(spec.width) * spec.height * static_cast<std::size_t>(channelsOf(spec.colourType));
    if (spec.width <= 0 || spec.height <= 0 || spec.samples.size() != expected) {
        if (error != nullptr) {
            *error = "size and samples do not agree";
        }
        return out;
    }
    std::vector<std::vector<png_byte>> rows = packRows(spec);
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows) {
        rowPointers.push_back(row.data());
    }
    std::vector<png_color> colours(spec.palette.size() / 3);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {spec.palette[i * 3], spec.palette[i * 3 + 1], spec.palette[i * 3 + 2]};
    }
    std::vector<png_unknown_chunk> unknown(spec.chunks.size());
    for (std::size_t i = 0; i < spec.chunks.size(); ++i) {
        const PngChunk& chunk = spec.chunks[i];
        png_unknown_chunk& entry = unknown[i];
        std::memset(&entry, 0, sizeof entry);
        std::memcpy(entry.name, chunk.name.c_str(), 4);
        entry.data = const_cast<png_byte*>(chunk.data.data());
        entry.size = chunk.data.size();
        entry.location = chunk.beforePalette ? PNG_HAVE_IHDR : PNG_HAVE_PLTE;
    }
    const WriteJob job{&spec,
                       rowPointers.data(),
                       colours.data(),
                       static_cast<int>(colours.size()),
                       unknown.data(),
                       static_cast<int>(unknown.size()),
                       &out,
                       error};
    if (!runLibpng(job)) {
        out.clear();
    }
    return out;
}

std::size_t findChunk(const std::vector<std::uint8_t>& file, const char* name)
{
    std::size_t at = 8;
    while (at + 8 <= file.size()) {
        const std::uint32_t length = std::uint32_t{file[at]} << 24 | std::uint32_t{file[at + 1]} << 16 |
                                     std::uint32_t{file[at + 2]} << 8 | file[at + 3];
        if (std::memcmp(file.data() + at + 4, name, 4) == 0) {
            return at;
        }
        at += 12 + std::size_t{length};
    }
    return std::string::npos;
}

} // namespace gktest
