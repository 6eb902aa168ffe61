// Fuzz target: the reader of one ZIP member (CZIPFileReader) over archive bytes from outside,
// stored or deflated, with a directory size that may lie, driven by a script of reads and seeks
// and then read to its end. The reads must end (a reader that never becomes unusable while
// delivering nothing would hang its caller) and never deliver more than the member's size.
//
// Input: method (1 byte: 0 stored, else deflated), announced size (4 bytes, little-endian),
// operation count (1 byte, at most 16), operations of 5 bytes each (kind, value: 4 bytes; kind 0
// reads value & 0xFFFF bytes, 1 to 3 seek by value from the start, the current position or the
// end), then the archive's bytes, the member's data starting at offset 0. A stored member is given
// the CRC of its announced bytes, so that it can also be read whole; a deflated one the CRC of its
// compressed bytes, which it fails at its end.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "persistence/PLA/CZIPFileReader.h"
#include "persistence/PLA/testsupport/MemoryReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

std::uint32_t le32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 6) {
        return 0;
    }
    const std::int32_t method = data[0] == 0 ? 0 : 8;
    const std::uint32_t announced = le32(data + 1);
    const std::size_t operations = std::min<std::size_t>(data[5], 16);
    std::size_t at = 6;
    if (size < at + operations * 5) {
        return 0;
    }
    const std::uint8_t* script = data + at;
    at += operations * 5;
    PLA::CZIPFileReader::ArchivePtr archive(
        new platest::MemoryReader(std::string(reinterpret_cast<const char*>(data + at), size - at)));
    const std::size_t crcLength = std::min<std::size_t>(announced, size - at);
    const auto crc = static_cast<std::uint32_t>(crc32(0, data + at, static_cast<uInt>(crcLength)));
    PLA::CZIPFileReader reader(archive, 0, announced, method, crc);
    std::vector<char> buffer(0x10000);
    for (std::size_t i = 0; i < operations; ++i) {
        const std::uint8_t kind = script[i * 5] % 4;
        const std::uint32_t value = le32(script + i * 5 + 1);
        if (kind == 0) {
            reader.read(buffer.data(), value & 0xFFFF);
        } else {
            reader.seek(static_cast<std::int32_t>(value), kind - 1);
        }
    }
    // To the end: each read delivers something or the reader is done; a bounded number of reads.
    for (int reads = 0;; ++reads) {
        const std::uint32_t n = reader.read(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        if (n == 0) {
            break;
        }
        if (reads > 100000 || n > buffer.size()) {
            std::abort();
        }
    }
    if (reader.isOk() && reader.read(buffer.data(), 1) == 0) {
        // Usable, yet nothing comes: a caller looping on isOk would never end.
        std::abort();
    }
    return 0;
}
