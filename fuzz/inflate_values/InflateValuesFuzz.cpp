// Fuzz target: the inflating typed reader (PLA::CInflateBufferReader) under the EEPROM's parameter
// area and the objects of the class archives, both read from files under the machine root. The
// input is a program of reads and the compressed bytes: byte 0 gives the number of operation bytes
// that follow, the rest is the buffer. Whatever the bytes, a read never leaves a half value, and a
// buffer that the reader took for an intact stream to its end must give the same answers again
// once the answers are deflated by the machine's writer and read back.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "framework/BTI/CByteArray.h"
#include "persistence/PLA/CDeflateBufferWriter.h"
#include "persistence/PLA/CInflateBufferReader.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t kLengths[] = {0, 1, 2, 3, 4, 7, 8, 15, 16, 100, 511, 512, 4096, 4097, -1, 65535};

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

// One answer: its text for comparing, and how to write it again.
struct Answer {
    std::string text;
    std::string bytes;
    std::uint8_t operation;
    std::uint64_t bits;
};

template <class T>
Answer numberAnswer(const char* kind, std::uint8_t operation, BTI::ITypedReader& reader, T start,
                    BTI::ITypedReader& (BTI::ITypedReader::*read)(T&))
{
    T value = start;
    const bool wasOk = reader.isOk();
    (reader.*read)(value);
    if (!wasOk && std::memcmp(&value, &start, sizeof value) != 0) {
        kvdfuzz::reportFinding(std::string("a reader out of order filled a ") + kind);
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    return {bitsOf(kind, value), {}, operation, bits};
}

Answer run(BTI::ITypedReader& reader, std::uint8_t operation)
{
    const unsigned scale = operation >> 4;
    switch (operation & 0x0F) {
    case 0:
        return numberAnswer<unsigned char>("uchar", operation, reader, 0x5A, &BTI::ITypedReader::readUChar);
    case 1:
        return numberAnswer<char>("char", operation, reader, 0x5A, &BTI::ITypedReader::readChar);
    case 2:
        return numberAnswer<std::int16_t>("short", operation, reader, 99, &BTI::ITypedReader::readShort);
    case 3:
        return numberAnswer<std::uint16_t>("ushort", operation, reader, 99, &BTI::ITypedReader::readUShort);
    case 4:
        return numberAnswer<std::int32_t>("long", operation, reader, 99, &BTI::ITypedReader::readLong);
    case 5:
        return numberAnswer<std::uint32_t>("ulong", operation, reader, 99, &BTI::ITypedReader::readULong);
    case 6:
        return numberAnswer<float>("float", operation, reader, 0.5f, &BTI::ITypedReader::readFloat);
    case 7:
        return numberAnswer<double>("double", operation, reader, 0.5, &BTI::ITypedReader::readDouble);
    case 8:
        return numberAnswer<bool>("bool", operation, reader, true, &BTI::ITypedReader::readBool);
    case 9: {
        std::string value = "old";
        reader.readString(value);
        return {"string " + value, value, operation, 0};
    }
    case 10: {
        BTI::CByteArray value(2);
        reader.readByteArray(value);
        std::string bytes;
        if (value.getSize() != 0) {
            bytes.assign(reinterpret_cast<const char*>(value.getData()), value.getSize());
        }
        return {"bytes " + bytes, bytes, operation, 0};
    }
    case 11:
    case 12: {
        const std::int32_t length = kLengths[scale];
        std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 1));
        const std::int32_t count = (operation & 0x0F) == 11
                                       ? reader.readBlock(buffer.data(), length)
                                       : reader.readBytes(reinterpret_cast<std::uint8_t*>(buffer.data()), length);
        if (count < 0 || count > (length > 0 ? length : 0)) {
            kvdfuzz::reportFinding("a block read of " + std::to_string(length) + " bytes answers " +
                                   std::to_string(count));
        }
        const std::string bytes(buffer.data(), static_cast<std::size_t>(count));
        return {"block " + bytes, bytes, operation, 0};
    }
    default:
        reader.setCurrentPos(static_cast<std::int32_t>(scale));
        return {"seek", {}, operation, 0};
    }
}

// Writes the answer as the value it was read as.
void write(BTI::ITypedWriter& writer, const Answer& answer)
{
    switch (answer.operation & 0x0F) {
    case 0:
        writer.writeUChar(static_cast<unsigned char>(answer.bits));
        break;
    case 1:
        writer.writeChar(static_cast<char>(answer.bits));
        break;
    case 2:
    case 3:
        writer.writeUShort(static_cast<std::uint16_t>(answer.bits));
        break;
    case 4:
    case 5:
    case 6:
        writer.writeULong(static_cast<std::uint32_t>(answer.bits));
        break;
    case 7: {
        double value = 0;
        std::memcpy(&value, &answer.bits, sizeof value);
        writer.writeDouble(value);
        break;
    }
    case 8:
        writer.writeBool(answer.bits != 0);
        break;
    case 9:
        writer.writeString(answer.bytes);
        break;
    case 10: {
        BTI::CByteArray value(answer.bytes.size());
        if (!answer.bytes.empty()) {
            std::memcpy(value.getData(), answer.bytes.data(), answer.bytes.size());
        }
        writer.writeByteArray(value);
        break;
    }
    case 11:
    case 12:
        writer.writeBlock(answer.bytes.data(), static_cast<std::int32_t>(answer.bytes.size()));
        break;
    default:
        break;
    }
}

// Runs the program; answers each operation's answer while the reader stays in order, and whether
// the stream then ended intact.
bool runProgram(const std::uint8_t* operations, std::size_t count, const std::string& buffer,
                std::vector<Answer>& answers)
{
    PLA::CInflateBufferReader reader(buffer.data(), static_cast<std::int32_t>(buffer.size()));
    for (std::size_t i = 0; i < count; ++i) {
        const bool wasOk = reader.isOk();
        Answer answer = run(reader, operations[i]);
        if (wasOk && reader.isOk()) {
            answers.push_back(std::move(answer));
        }
        if (reader.getCurrentPos() < 0) {
            kvdfuzz::reportFinding("the reader's position is negative");
        }
    }
    return reader.isOk() && reader.checkStreamEnd();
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
    const std::size_t count = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* operations = data + 1;
    const std::string buffer(reinterpret_cast<const char*>(operations + count), size - 1 - count);

    std::vector<Answer> answers;
    if (!runProgram(operations, count, buffer, answers) || answers.size() != count) {
        return 0;
    }
    // Read intact to its end: the machine must read what it writes of the same values.
    for (const bool compress : {true, false}) {
        std::string again;
        {
            PLA::CDeflateBufferWriter writer(again, compress);
            for (const Answer& answer : answers) {
                write(writer, answer);
            }
            writer.flush();
            if (!writer.isOk()) {
                kvdfuzz::reportFinding("the writer failed on values that were read");
            }
        }
        std::vector<Answer> second;
        if (!runProgram(operations, count, again, second) || second.size() != count) {
            kvdfuzz::reportFinding("the values written again do not read back intact");
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (answers[i].text != second[i].text) {
                kvdfuzz::reportFinding("operation " + std::to_string(i) + " answers differently after a round trip",
                                       answers[i].text, second[i].text);
            }
        }
    }
    return 0;
}
