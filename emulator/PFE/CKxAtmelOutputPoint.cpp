#include "emulator/PFE/CKxAtmelOutputPoint.h"

#include "emulator/PFE/PFETrace.h"
#include "emulator/PFE/ValueConversion.h"
#include "io/IOPI/points/IStreamerClientCB.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace PFE {

namespace {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kSelectPage = 0x40;
// The status reports the counter from this base.
constexpr std::uint32_t kCountBase = 10000;

void putLittleEndian16(std::uint8_t* target, std::uint16_t value)
{
    target[0] = static_cast<std::uint8_t>(value & 0xFF);
    target[1] = static_cast<std::uint8_t>(value >> 8);
}

void refuse(const std::string& what, const char* reason, IOPI::IStreamerClientCB* client)
{
    g_trace.line(TCSI::kTraceWarning, "KxAtmelOutputPoint: " + what + " refused: " + reason);
    if (client != nullptr) {
        client->onTransferFailed(CKxAtmelOutputPoint::kRefused);
    }
}

} // namespace

void CKxAtmelOutputPoint::resolveInputs()
{
    CIicDeviceOutputPoint::resolveInputs();
    addInput("BobbinCaseCover");
    addInput("HookSwingPosition");
    addInput("LtoCSignal");
    m_ltoAbCounter = addInput("LtoAbCounter");
}

int CKxAtmelOutputPoint::getSize()
{
    return kStatusSize;
}

void CKxAtmelOutputPoint::exchange(char* buffer, int length, IOPI::IStreamerClientCB* client)
{
    if (buffer == nullptr || length < 1) {
        refuse("exchange of " + std::to_string(length) + " bytes", "no command byte", client);
        return;
    }
    auto* bytes = reinterpret_cast<std::uint8_t*>(buffer);
    const std::uint8_t command = bytes[0];
    const char* refused = nullptr;
    {
        std::lock_guard lock(m_mutex);
        switch (command) {
        case 'A':
            if (length < static_cast<int>(sizeof kIdentifier) - 1) {
                refused = "the buffer is shorter than the reply";
            } else {
                std::memcpy(bytes, kIdentifier, sizeof kIdentifier - 1);
            }
            break;
        case 'S':
            if (length < 2) {
                refused = "the buffer is shorter than the reply";
            } else {
                bytes[1] = kSelectPage;
            }
            break;
        case kSelectPage:
            refused = select(bytes, length);
            break;
        case 'M':
            refused = writePage(bytes, length);
            break;
        case 'R':
            refused = readPage(bytes, length);
            break;
        case 'e':
        case 'm':
            bytes[0] = kAck;
            break;
        default: // "L", "w" and the unknown commands answer with the buffer as it is
            break;
        }
    }
    if (refused != nullptr) {
        char name[8];
        std::snprintf(name, sizeof name, "0x%02X", command);
        refuse(std::string("command ") + name + " in " + std::to_string(length) + " bytes", refused, client);
        return;
    }
    if (client != nullptr) {
        client->onReadComplete();
    }
}

const char* CKxAtmelOutputPoint::select(std::uint8_t* buffer, int length)
{
    if (length < 3) {
        return "the page address is cut off";
    }
    const auto address = static_cast<std::uint16_t>(buffer[1] | (buffer[2] << 8));
    Page& page = m_pages[address];
    page.address = address;
    m_currentPage = &page;
    m_readIndex = 0;
    buffer[0] = kAck;
    return nullptr;
}

const char* CKxAtmelOutputPoint::writePage(std::uint8_t* buffer, int length)
{
    if (m_currentPage == nullptr) {
        return "no page is selected";
    }
    if (length < 5) {
        return "the buffer is shorter than the reply";
    }
    const int count = buffer[1];
    if (count > kPageDataSize) {
        return "more data bytes than a page holds";
    }
    if (count > length - 2) {
        return "the data bytes are cut off";
    }
    std::copy_n(buffer + 2, count, m_currentPage->data.begin());
    const std::uint16_t address = m_currentPage->address;
    buffer[0] = static_cast<std::uint8_t>(count);
    putLittleEndian16(buffer + 1, address);
    putLittleEndian16(buffer + 3, static_cast<std::uint16_t>(address + count));
    return nullptr;
}

const char* CKxAtmelOutputPoint::readPage(std::uint8_t* buffer, int length)
{
    if (m_currentPage == nullptr) {
        return "no page is selected";
    }
    if (m_readIndex >= kReadLimit) {
        return "the page was read to its end";
    }
    if (length < 2) {
        return "the buffer is shorter than the reply";
    }
    buffer[0] = m_currentPage->data[m_readIndex];
    buffer[1] = m_currentPage->data[m_readIndex + 1];
    m_readIndex = static_cast<std::uint16_t>(m_readIndex + 2);
    return nullptr;
}

std::uint32_t CKxAtmelOutputPoint::count(std::int32_t raw)
{
    if (raw >= m_lastRawCount) {
        m_lastRawCount = raw;
        return static_cast<std::uint32_t>(raw) + m_countOffset;
    }
    // The board's counter wrapped.
    m_countOffset += 255;
    m_lastRawCount = 0;
    return m_countOffset;
}

void CKxAtmelOutputPoint::readAsync(int, void* buffer, int length, IOPI::IStreamerClientCB* client)
{
    if (buffer == nullptr || length < kStatusSize) {
        refuse("status read of " + std::to_string(length) + " bytes", "the status has 8 bytes", client);
        return;
    }
    // Outside the board's mutex: the network has its own lock.
    const auto raw = static_cast<std::int32_t>(lowBits32(m_ltoAbCounter->getValue()));
    std::uint32_t counted = 0;
    {
        std::lock_guard lock(m_mutex);
        counted = count(raw) + kCountBase;
    }
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    const std::uint8_t head[] = {0x00, 0x00, 0x10, 0x05};
    std::copy(std::begin(head), std::end(head), bytes);
    for (int i = 0; i < 4; ++i) {
        bytes[4 + i] = static_cast<std::uint8_t>(counted >> (8 * i));
    }
    std::fill(bytes + kStatusSize, bytes + length, std::uint8_t{0});
    if (client != nullptr) {
        client->onReadComplete();
    }
}

void CKxAtmelOutputPoint::writeAsync(int, const void* data, int length, IOPI::IStreamerClientCB* client)
{
    if (length > 0 && data == nullptr) {
        refuse("write of " + std::to_string(length) + " bytes", "no data", client);
        return;
    }
    if (length > 0 && (*static_cast<const std::uint8_t*>(data) & 0x01) != 0) {
        g_trace.line(TCSI::kTraceWarning, "(TODO) Reset on LTO Counter");
    }
    if (client != nullptr) {
        client->onWriteComplete();
    }
}

} // namespace PFE
