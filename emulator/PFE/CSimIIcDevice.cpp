#include "emulator/PFE/CSimIIcDevice.h"

#include "emulator/PFE/PFETrace.h"
#include "io/IOPI/points/IStreamerClientCB.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/HostFiles.h"
#include "platform/MachineRoot.h"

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
    g_trace.line(TCSI::kTraceError, text.c_str());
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
    // No image yet, or one that ends before the range, leaves the rest of the buffer as it was;
    // an image gone with the whole machine root is no image to read.
    const long count = platform::readFileRange(m_imagePath, offset, buffer, static_cast<unsigned long>(length));
    if (count < length && platform::machineRootGone()) {
        return kNoImage;
    }
    return 0;
}

int CSimIIcDevice::write(int offset, const void* data, int length)
{
    if (!insideImage("write", offset, length)) {
        return kOutsideImage;
    }
    TCSI_ASSERT(data != nullptr || length == 0);
    std::lock_guard lock(m_mutex);
    if (!m_leftoverRemoved) {
        // Earlier versions replaced the file through a copy beside it, which a killed process left.
        std::remove((m_imagePath + ".new").c_str());
        m_leftoverRemoved = true;
    }
    if (!platform::writeFileRange(m_imagePath, offset, data, static_cast<unsigned long>(length), kSize)) {
        const int reason = errno;
        // A machine root removed under the program ends it: that is said once, elsewhere.
        if (platform::machineRootGone()) {
            return kNoImage;
        }
        errno = reason;
        traceError("CSimIIcDevice: cannot write the EEPROM image " + m_imagePath + ": " + std::strerror(errno));
        return kNoImage;
    }
    return 0;
}

} // namespace PFE

// NOTE 1: a write changes only its range of the file, in place. Bytes that a file holds beyond the
// 4096 of the EEPROM are no part of it: the next write cuts them off. Replacing the whole file
// through a renamed copy instead cost a quarter of a millisecond per write, since the host file
// system flushes a file renamed over another: the first start's format writes twenty times.
