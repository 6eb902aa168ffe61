#include "emulator/PFE/CSimIIcDevice.h"

#include "emulator/PFE/PFETrace.h"
#include "io/IOPI/points/IStreamerClientCB.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/HostFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace PFE {

namespace {

void traceError(const std::string& text)
{
    TCSI::trace(g_trace, TCSI::kTraceError, TCSI::kCategoryDefault, text.c_str());
}

// True when the range lies inside the image; else traced.
bool insideImage(const char* transfer, int offset, int length)
{
    if (offset >= 0 && length >= 0 && std::int64_t{offset} + length <= CSimIIcDevice::kSize) {
        return true;
    }
    traceError(std::string("CSimIIcDevice: a ") + transfer + " of " + std::to_string(length) + " bytes at " +
               std::to_string(offset) + " lies outside the EEPROM");
    return false;
}

// Tells the client, if any, how the transfer ended.
void answer(IOPI::IStreamerClientCB* client, int failure, void (IOPI::IStreamerClientCB::*completed)())
{
    if (client == nullptr) {
        return;
    }
    if (failure != 0) {
        client->onTransferFailed(failure);
    } else {
        (client->*completed)();
    }
}

// The image as the file holds it, at most kSize bytes (see NOTE 1); empty when there is no file.
bool readImage(const std::string& path, std::string& image)
{
    image.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return errno == ENOENT;
    }
    image.resize(CSimIIcDevice::kSize);
    image.resize(std::fread(image.data(), 1, image.size(), file));
    const bool good = std::ferror(file) == 0;
    std::fclose(file);
    return good;
}

} // namespace

CSimIIcDevice::CSimIIcDevice(std::string imagePath) : m_imagePath(std::move(imagePath)) {}

int CSimIIcDevice::getHeldSize()
{
    std::lock_guard lock(m_mutex);
    std::error_code failure;
    const std::uintmax_t length = std::filesystem::file_size(m_imagePath, failure);
    if (failure) {
        return failure == std::errc::no_such_file_or_directory ? 0 : -1;
    }
    return length > static_cast<std::uintmax_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                  : static_cast<int>(length);
}

void CSimIIcDevice::readAsync(int offset, void* buffer, int length, IOPI::IStreamerClientCB* client)
{
    answer(client, read(offset, buffer, length), &IOPI::IStreamerClientCB::onReadComplete);
}

void CSimIIcDevice::writeAsync(int offset, const void* data, int length, IOPI::IStreamerClientCB* client)
{
    answer(client, write(offset, data, length), &IOPI::IStreamerClientCB::onWriteComplete);
}

int CSimIIcDevice::read(int offset, void* buffer, int length)
{
    if (!insideImage("read", offset, length)) {
        return kOutsideImage;
    }
    TCSI_ASSERT(buffer != nullptr || length == 0);
    std::lock_guard lock(m_mutex);
    std::FILE* file = std::fopen(m_imagePath.c_str(), "rb");
    if (file == nullptr) {
        return 0; // no image yet: the buffer stays as it was
    }
    if (std::fseek(file, offset, SEEK_SET) == 0) {
        static_cast<void>(std::fread(buffer, 1, static_cast<std::size_t>(length), file));
    }
    std::fclose(file);
    return 0;
}

int CSimIIcDevice::write(int offset, const void* data, int length)
{
    if (!insideImage("write", offset, length)) {
        return kOutsideImage;
    }
    TCSI_ASSERT(data != nullptr || length == 0);
    std::lock_guard lock(m_mutex);
    std::string image;
    if (!readImage(m_imagePath, image)) {
        traceError("CSimIIcDevice: cannot read the EEPROM image " + m_imagePath + ": " + std::strerror(errno));
        return kNoImage;
    }
    const auto end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(length);
    if (image.size() < end) {
        image.resize(end, '\0');
    }
    if (length > 0) {
        std::memcpy(image.data() + offset, data, static_cast<std::size_t>(length));
    }
    if (!platform::replaceFile(m_imagePath, image)) {
        traceError("CSimIIcDevice: cannot write the EEPROM image " + m_imagePath + ": " + std::strerror(errno));
        return kNoImage;
    }
    return 0;
}

} // namespace PFE

// NOTE 1: a write replaces the file with the image it read, changed. Bytes that a file holds
// beyond the 4096 of the EEPROM are no part of it: the next write leaves them out.
