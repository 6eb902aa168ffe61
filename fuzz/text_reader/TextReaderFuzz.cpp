// Fuzz target: the typed reader of the text value form (CStringBufferReader), under the name-value
// and XML dialect readers, text files and the PC link's texts. The input is a program of reads and
// its text: byte 0 gives the number of operation bytes that follow, the rest is the text, which has
// no terminating zero (the reader must not look behind its length). The cursor must stay inside the
// text and move only forwards, except where the program moves it; a block read answers at most
// the count asked for.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "framework/BTI/CByteArray.h"
#include "serialisation/SERI/CStringBufferReader.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kLengths[] = {0, 1, 2, 3, 7, 8, 100, 511, 512, 4096, -1, -100, 65535, 65536, 100000, 13};

std::int32_t positionFor(unsigned scale, std::int32_t size)
{
    const std::int32_t positions[] = {-1,
                                      0,
                                      1,
                                      2,
                                      3,
                                      7,
                                      100,
                                      512,
                                      size - 2,
                                      size - 1,
                                      size,
                                      size + 1,
                                      size / 2,
                                      size / 3,
                                      std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()};
    return positions[scale % 16];
}

[[noreturn]] void report(const char* what, std::uint8_t operation, std::int32_t before, std::int32_t after,
                         std::int32_t size)
{
    std::fprintf(stderr, "kvd-fuzz: FINDING: operation 0x%02x: %s (cursor %d, then %d, in %d characters)\n", operation,
                 what, static_cast<int>(before), static_cast<int>(after), static_cast<int>(size));
    std::fflush(stderr);
    std::abort();
}

// Runs one operation; false when it may move the cursor backwards (it moves it on purpose).
bool run(SERI::CStringBufferReader& reader, std::uint8_t operation, std::int32_t size)
{
    const unsigned scale = operation >> 4;
    switch (operation & 0x0F) {
    case 0: {
        std::int16_t value = 0;
        reader.readShort(value);
        return true;
    }
    case 1: {
        std::uint16_t value = 0;
        reader.readUShort(value);
        return true;
    }
    case 2: {
        std::int32_t value = 0;
        reader.readLong(value);
        return true;
    }
    case 3: {
        std::uint32_t value = 0;
        reader.readULong(value);
        return true;
    }
    case 4: {
        float value = 0.0f;
        reader.readFloat(value);
        return true;
    }
    case 5: {
        double value = 0.0;
        reader.readDouble(value);
        return true;
    }
    case 6: {
        bool value = false;
        reader.readBool(value);
        return true;
    }
    case 7: {
        char value = 0;
        reader.readChar(value);
        return true;
    }
    case 8: {
        unsigned char value = 0;
        reader.readUChar(value);
        return true;
    }
    case 9: {
        std::string value = "old";
        reader.readString(value);
        return true;
    }
    case 10: {
        BTI::CByteArray value(3);
        reader.readByteArray(value);
        return true;
    }
    case 11:
    case 12: {
        const std::int32_t length = kLengths[scale];
        std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 1));
        const std::int32_t before = reader.getCurrentPos();
        const std::int32_t count = (operation & 0x0F) == 11
                                       ? reader.readBlock(buffer.data(), length)
                                       : reader.readBytes(reinterpret_cast<std::uint8_t*>(buffer.data()), length);
        if (count < 0 || count > (length > 0 ? length : 0)) {
            report("a block read answers more than it was asked for, or less than nothing", operation, before, count,
                   size);
        }
        if (reader.getCurrentPos() != before + count) {
            report("a block read moves the cursor by other than its count", operation, before, reader.getCurrentPos(),
                   size);
        }
        return true;
    }
    default:
        reader.setCurrentPos(positionFor(scale, size));
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t operationCount = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* operations = data + 1;
    const char* text = reinterpret_cast<const char*>(operations + operationCount);
    const auto length = static_cast<std::int32_t>(size - 1 - operationCount);
    // A reader needs a text, even an empty one: point at the end of the input, never read.
    SERI::CStringBufferReader reader(text, length);
    for (std::size_t i = 0; i < operationCount; ++i) {
        const std::int32_t before = reader.getCurrentPos();
        const bool forwards = run(reader, operations[i], length);
        const std::int32_t after = reader.getCurrentPos();
        if (after < 0 || after > length) {
            report("the cursor left the text", operations[i], before, after, length);
        }
        if (forwards && after < before) {
            report("a read moved the cursor backwards", operations[i], before, after, length);
        }
    }
    return 0;
}
