// Fuzz target: the typed readers of the binary value form, the one over memory
// (CBinaryBufferReader, under the PC link's messages and the log decoder) and the one over a file
// through its window (CBinaryReader, under binary files). The input is a program of reads and its
// data: byte 0 gives the number of operation bytes that follow, the rest is the data. Both readers
// run the program over the same data, from memory and from a file; while both are in order before
// an operation, both must answer it alike (value, order, position), and neither may put its cursor
// outside the data.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "framework/BTI/CByteArray.h"
#include "framework/MMU/CGenericRcPtr.h"
#include "persistence/FSAWin32/CFileReader.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryReader.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string g_filePath;

// Block lengths and positions around the window's size and the data's ends.
constexpr std::int32_t kLengths[] = {0, 1, 2, 3, 7, 8, 100, 511, 4096, 8191, 8192, 8193, 20000, -1, 65535, 100000};

std::int32_t positionFor(unsigned scale, std::int32_t size)
{
    const std::int32_t positions[] = {
        -1,   0,     1,        2,    7,        100,      8191,        8192,
        8193, 16384, size - 1, size, size + 1, size / 2, size - 8192, std::numeric_limits<std::int32_t>::max()};
    return positions[scale % 16];
}

// The bits of a value as text, so that NaN compares equal to itself.
template <class T>
std::string bitsOf(const char* kind, T value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    char text[48];
    std::snprintf(text, sizeof text, "%s %016" PRIx64, kind, bits);
    return text;
}

// Runs one operation and describes its answer.
std::string run(BTI::ITypedReader& reader, std::uint8_t operation, std::int32_t size)
{
    const unsigned scale = operation >> 4;
    switch (operation & 0x0F) {
    case 0: {
        unsigned char value = 0x5A;
        reader.readUChar(value);
        return bitsOf("uchar", value);
    }
    case 1: {
        char value = 0x5A;
        reader.readChar(value);
        return bitsOf("char", value);
    }
    case 2: {
        std::int16_t value = 99;
        reader.readShort(value);
        return bitsOf("short", value);
    }
    case 3: {
        std::uint16_t value = 99;
        reader.readUShort(value);
        return bitsOf("ushort", value);
    }
    case 4: {
        std::int32_t value = 99;
        reader.readLong(value);
        return bitsOf("long", value);
    }
    case 5: {
        std::uint32_t value = 99;
        reader.readULong(value);
        return bitsOf("ulong", value);
    }
    case 6: {
        float value = 0.5f;
        reader.readFloat(value);
        return bitsOf("float", value);
    }
    case 7: {
        double value = 0.5;
        reader.readDouble(value);
        return bitsOf("double", value);
    }
    case 8: {
        bool value = true;
        reader.readBool(value);
        return bitsOf("bool", value);
    }
    case 9: {
        std::string value = "old";
        reader.readString(value);
        return "string " + value;
    }
    case 10: {
        BTI::CByteArray value(2);
        reader.readByteArray(value);
        std::string text = "bytes ";
        if (value.getSize() != 0) {
            text.append(reinterpret_cast<const char*>(value.getData()), value.getSize());
        }
        return text;
    }
    case 11:
    case 12: {
        const std::int32_t length = kLengths[scale];
        std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 1));
        const std::int32_t count = (operation & 0x0F) == 11
                                       ? reader.readBlock(buffer.data(), length)
                                       : reader.readBytes(reinterpret_cast<std::uint8_t*>(buffer.data()), length);
        if (count < 0 || count > (length > 0 ? length : 0)) {
            std::fprintf(stderr, "kvd-fuzz: FINDING: a block read of %d bytes answers %d\n", static_cast<int>(length),
                         static_cast<int>(count));
            std::abort();
        }
        return "block " + std::string(buffer.data(), static_cast<std::size_t>(count));
    }
    default:
        reader.setCurrentPos(positionFor(scale, size));
        return "seek";
    }
}

void checkCursor(const BTI::ITypedReader& reader, const char* name, std::int32_t size)
{
    const std::int32_t position = reader.getCurrentPos();
    if (position < 0 || position > size) {
        std::fprintf(stderr, "kvd-fuzz: FINDING: the cursor of the %s stands at %d in %d bytes\n", name,
                     static_cast<int>(position), static_cast<int>(size));
        std::abort();
    }
}

void removeFile()
{
    std::remove(g_filePath.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    std::string pattern = (std::filesystem::temp_directory_path() / "kvd-fuzz-binary-XXXXXX").string();
    const int file = ::mkstemp(pattern.data());
    if (file < 0) {
        std::perror("kvd-fuzz: cannot make the data file");
        std::abort();
    }
    ::close(file);
    g_filePath = pattern;
    std::atexit(removeFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t operationCount = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* operations = data + 1;
    const std::uint8_t* bytes = operations + operationCount;
    const auto length = static_cast<std::int32_t>(size - 1 - operationCount);

    std::FILE* file = std::fopen(g_filePath.c_str(), "wb");
    if (file == nullptr ||
        std::fwrite(bytes, 1, static_cast<std::size_t>(length), file) != static_cast<std::size_t>(length)) {
        std::perror("kvd-fuzz: cannot write the data file");
        std::abort();
    }
    std::fclose(file);

    SERI::CBinaryBufferReader memory(length != 0 ? bytes : nullptr, length);
    SERI::CBinaryReader windowed(SERI::CBinaryReader::FileReaderPtr(new FSAWin32::CFileReader(g_filePath)));
    for (std::size_t i = 0; i < operationCount; ++i) {
        const bool bothInOrder = memory.isOk() && windowed.isOk();
        const std::string fromMemory = run(memory, operations[i], length);
        const std::string fromFile = run(windowed, operations[i], length);
        checkCursor(memory, "memory reader", length);
        checkCursor(windowed, "file reader", length);
        if (!bothInOrder) {
            continue;
        }
        if (fromMemory != fromFile || memory.isOk() != windowed.isOk() ||
            memory.getCurrentPos() != windowed.getCurrentPos()) {
            std::fprintf(stderr,
                         "kvd-fuzz: FINDING: operation %zu (0x%02x) on %d bytes: the memory reader answers '%s' "
                         "(order %d, at %d), the file reader '%s' (order %d, at %d)\n",
                         i, operations[i], static_cast<int>(length), fromMemory.c_str(), memory.isOk() ? 1 : 0,
                         static_cast<int>(memory.getCurrentPos()), fromFile.c_str(), windowed.isOk() ? 1 : 0,
                         static_cast<int>(windowed.getCurrentPos()));
            std::abort();
        }
    }
    return 0;
}
