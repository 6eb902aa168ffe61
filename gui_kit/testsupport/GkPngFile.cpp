/*
 * Encodes samples as a PNG in memory with libpng and finds chunks in the result. writePngFile
 * checks the sample count, packs the rows, converts palette and extra chunks to libpng's types and
 * hands them all to runLibpng in a WriteJob. libpng reports errors by a long jump, which is why
 * the preparation and the libpng calls are kept in separate functions. The output bytes arrive
 * through a callback that appends to the caller's vector.
 */
#include "gui_kit/testsupport/GkPngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace gktest {

namespace {

// libpng calls this for each piece of output; the pointer is the vector given to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

// libpng does not allow an error handler to return, so this one jumps back to the setjmp in
// runLibpng after noting the message.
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
    // Grey and palette pixels have one sample each.
    default:
        return 1;
    }
}

// The rows in PNG's own layout: samples packed most significant bits first, 16-bit ones big-endian.
std::vector<std::vector<png_byte>> packRows(const PngLayout& layout)
{
    const int channels = channelsOf(layout.colourType);
    // Rounded up to whole bytes: three grey pixels of 4 bits are 12 bits and take 2 bytes, the
    // unused low bits staying 0.
    const std::size_t rowBits = static_cast<std::size_t>(layout.width) * channels * layout.bitDepth;
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(layout.height),
                                            std::vector<png_byte>((rowBits + 7) / 8, 0));
    for (int y = 0; y < layout.height; ++y) {
        std::vector<png_byte>& row = rows[static_cast<std::size_t>(y)];
        for (int i = 0; i < layout.width * channels; ++i) {
            const std::uint16_t sample = layout.samples[static_cast<std::size_t>(y) * layout.width * channels + i];
            if (layout.bitDepth == 16) {
                row[static_cast<std::size_t>(i) * 2] = static_cast<png_byte>(sample >> 8);
                row[static_cast<std::size_t>(i) * 2 + 1] = static_cast<png_byte>(sample);
            } else if (layout.bitDepth == 8) {
                row[static_cast<std::size_t>(i)] = static_cast<png_byte>(sample);
            } else {
                const int perByte = 8 / layout.bitDepth;
                // The leftmost sample goes to the top bits. With 2 bits a byte holds four samples,
                // so sample 5 has shift 4 in byte 1. Samples are merged by OR, which relies on the
                // zeroed row and on values that fit the bit depth; a larger one would spill into
                // its neighbour.
                const int shift = 8 - layout.bitDepth * (i % perByte + 1);
                row[static_cast<std::size_t>(i / perByte)] |= static_cast<png_byte>(sample << shift);
            }
        }
    }
    return rows;
}

// What libpng is given, all made beforehand: the function that sets up libpng's error jump keeps
// no object with a destructor and changes no local after the jump is set.
struct WriteJob {
    const PngLayout* layout;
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
    const PngLayout& layout = *job.layout;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job.error, recordError, ignoreWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the direct call and non-zero when recordError jumps here, from any later
    // libpng call. Both failures share one clean-up, which also accepts a null info.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, job.out, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
                 layout.bitDepth, layout.colourType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.colourType == 3) {
        png_set_PLTE(png, info, job.colours, job.colourCount);
    }
    // Left alone at 0, so that libpng chooses the filters itself.
    if (layout.filters != 0) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, layout.filters);
    }
    if (job.unknownCount > 0) {
        for (int i = 0; i < job.unknownCount; ++i) {
            // Critical chunks of unknown names are written only when asked for by name.
            png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, job.unknown[i].name, 1);
        }
        png_set_unknown_chunks(png, info, job.unknown, job.unknownCount);
        // The location decides on which side of the palette a chunk is written, so it is set for
        // each chunk explicitly.
        for (int i = 0; i < job.unknownCount; ++i) {
            png_set_unknown_chunk_location(png, info, i, job.unknown[i].location);
        }
    }
    png_write_info(png, info);
    // The rows are full ones even when interlaced; libpng picks the pixels of each pass from them.
    if (layout.interlaced) {
        png_set_interlace_handling(png);
    }
    png_write_image(png, job.rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::vector<std::uint8_t> writePngFile(const PngLayout& layout, std::string* error)
{
    std::vector<std::uint8_t> out;
    const std::size_t expected = static_cast<std::size_t>(layout.width) * layout.height *
                                 static_cast<std::size_t>(channelsOf(layout.colourType));
    // packRows indexes the samples without looking at their number, so a mismatch must end here. A
    // 2 x 2 picture of type 6 needs 2 * 2 * 4 = 16 samples.
    if (layout.width <= 0 || layout.height <= 0 || layout.samples.size() != expected) {
        if (error != nullptr) {
            *error = "size and samples do not agree";
        }
        return out;
    }
    std::vector<std::vector<png_byte>> rows = packRows(layout);
    // These point into rows, which must stay alive and unchanged until runLibpng returns.
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows) {
        rowPointers.push_back(row.data());
    }
    std::vector<png_color> colours(layout.palette.size() / 3);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {layout.palette[i * 3], layout.palette[i * 3 + 1], layout.palette[i * 3 + 2]};
    }
    std::vector<png_unknown_chunk> unknown(layout.chunks.size());
    for (std::size_t i = 0; i < layout.chunks.size(); ++i) {
        const PngChunk& chunk = layout.chunks[i];
        png_unknown_chunk& entry = unknown[i];
        std::memset(&entry, 0, sizeof entry);
        // Exactly four bytes are copied, so the name must have four letters; the zeroed entry
        // supplies the end of the string.
        std::memcpy(entry.name, chunk.name.c_str(), 4);
        // The bytes still belong to the layout; the cast is there because libpng's field is not
        // const.
        entry.data = const_cast<png_byte*>(chunk.data.data());
        entry.size = chunk.data.size();
        entry.location = chunk.beforePalette ? PNG_HAVE_IHDR : PNG_HAVE_PLTE;
    }
    const WriteJob job{&layout,        rowPointers.data(),
                       colours.data(), static_cast<int>(colours.size()),
                       unknown.data(), static_cast<int>(unknown.size()),
                       &out,           error};
    if (!runLibpng(job)) {
        // Output may have been appended before the error, and an empty result is how the caller
        // sees the failure.
        out.clear();
    }
    return out;
}

std::size_t findChunk(const std::vector<std::uint8_t>& file, const char* name)
{
    // The first chunk follows the 8-byte signature.
    std::size_t at = 8;
    while (at + 8 <= file.size()) {
        const std::uint32_t length = std::uint32_t{file[at]} << 24 | std::uint32_t{file[at + 1]} << 16 |
                                     std::uint32_t{file[at + 2]} << 8 | file[at + 3];
        if (std::memcmp(file.data() + at + 4, name, 4) == 0) {
            return at;
        }
        // Length, name and checksum take 4 bytes each besides the data: from IHDR at 8 with 13
        // data bytes the next chunk is at 33. A damaged length can lead past the end, which ends
        // the loop.
        at += 12 + std::size_t{length};
    }
    return std::string::npos;
}

} // namespace gktest
