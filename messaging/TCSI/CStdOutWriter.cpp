#include "messaging/TCSI/CStdOutWriter.h"

#include "framework/BTI/CByteArray.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace TCSI {

namespace {

std::mutex g_consoleMutexGuard; // guards the creation and deletion of the console mutex
FwOsMutex* g_consoleMutex = nullptr;
// Read and changed only under the console mutex.
CStdOutWriter::ISink* g_sink = nullptr;

FwOsMutex* consoleMutex()
{
    std::lock_guard guard(g_consoleMutexGuard);
    if (g_consoleMutex == nullptr) {
        g_consoleMutex = FwOsServiceFactory::instance().createMutex();
    }
    return g_consoleMutex;
}

// Every character of a record goes through here, under the console mutex.
void put(const char* data, std::size_t length)
{
    if (length == 0) {
        return;
    }
    if (g_sink != nullptr) {
        g_sink->write(data, length);
    } else {
        std::fwrite(data, 1, length, stdout);
    }
}

template <class... Values>
void putFormatted(const char* format, Values... values)
{
    char text[32];
    int length = std::snprintf(text, sizeof(text), format, values...);
    if (length > 0) {
        put(text, std::min(static_cast<std::size_t>(length), sizeof(text) - 1));
    }
}

} // namespace

void CStdOutWriter::deleteConsoleMutex()
{
    std::lock_guard guard(g_consoleMutexGuard);
    delete g_consoleMutex;
    g_consoleMutex = nullptr;
}

CStdOutWriter::ISink* CStdOutWriter::setSink(ISink* sink)
{
    FwOsMutex* mutex = consoleMutex();
    mutex->lock();
    ISink* previous = g_sink;
    g_sink = sink;
    mutex->unlock();
    return previous;
}

CStdOutWriter::CStdOutWriter()
{
    consoleMutex()->lock();
}

CStdOutWriter::~CStdOutWriter()
{
    flush();
    consoleMutex()->unlock();
}

void CStdOutWriter::flush()
{
    put("\n", 1);
    if (g_sink == nullptr) {
        std::fflush(stdout);
    }
}

BTI::ITypedWriter& CStdOutWriter::writeUChar(unsigned char value)
{
    const char c = static_cast<char>(value);
    put(&c, 1);
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeChar(char value)
{
    put(&value, 1);
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeCString(const char* text)
{
    if (text != nullptr) {
        put(text, std::strlen(text));
    }
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeString(const std::string& value)
{
    put(value.data(), value.size());
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeByteArray(const BTI::CByteArray& value)
{
    put(reinterpret_cast<const char*>(value.getData()), value.getSize());
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeUShort(std::uint16_t value)
{
    putFormatted("%u", static_cast<unsigned>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeULong(std::uint32_t value)
{
    putFormatted("%u", static_cast<unsigned>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeShort(std::int16_t value)
{
    putFormatted("%d", static_cast<int>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeLong(std::int32_t value)
{
    putFormatted("%d", static_cast<int>(value));
    return *this;
}

// The stream's default notation: six significant digits.
BTI::ITypedWriter& CStdOutWriter::writeFloat(float value)
{
    putFormatted("%g", static_cast<double>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeDouble(double value)
{
    putFormatted("%g", value);
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeBool(bool value)
{
    put(value ? "1" : "0", 1);
    return *this;
}

void CStdOutWriter::writeBlock(const char* data, std::int32_t length)
{
    if (data != nullptr && length > 0) {
        put(data, static_cast<std::size_t>(length));
    }
}

void CStdOutWriter::writeBytes(const std::uint8_t* data, std::int32_t length)
{
    writeBlock(reinterpret_cast<const char*>(data), length);
}

} // namespace TCSI
