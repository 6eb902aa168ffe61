#include "messaging/TCSI/CStdOutWriter.h"

#include "framework/BTI/CByteArray.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"

#include <cstdio>
#include <mutex>

namespace TCSI {

namespace {

std::mutex g_consoleMutexGuard; // guards the creation and deletion of the console mutex
FwOsMutex* g_consoleMutex = nullptr;

FwOsMutex* consoleMutex()
{
    std::lock_guard guard(g_consoleMutexGuard);
    if (g_consoleMutex == nullptr) {
        g_consoleMutex = FwOsServiceFactory::instance().createMutex();
    }
    return g_consoleMutex;
}

void put(const char* data, std::size_t length)
{
    if (length > 0) {
        std::fwrite(data, 1, length, stdout);
    }
}

} // namespace

void CStdOutWriter::deleteConsoleMutex()
{
    std::lock_guard guard(g_consoleMutexGuard);
    delete g_consoleMutex;
    g_consoleMutex = nullptr;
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
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

BTI::ITypedWriter& CStdOutWriter::writeUChar(unsigned char value)
{
    std::fputc(value, stdout);
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeChar(char value)
{
    std::fputc(static_cast<unsigned char>(value), stdout);
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeCString(const char* text)
{
    if (text != nullptr) {
        std::fputs(text, stdout);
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
    std::printf("%u", static_cast<unsigned>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeULong(std::uint32_t value)
{
    std::printf("%u", static_cast<unsigned>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeShort(std::int16_t value)
{
    std::printf("%d", static_cast<int>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeLong(std::int32_t value)
{
    std::printf("%d", static_cast<int>(value));
    return *this;
}

// The stream's default notation: six significant digits.
BTI::ITypedWriter& CStdOutWriter::writeFloat(float value)
{
    std::printf("%g", static_cast<double>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeDouble(double value)
{
    std::printf("%g", value);
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::writeBool(bool value)
{
    std::fputc(value ? '1' : '0', stdout);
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
