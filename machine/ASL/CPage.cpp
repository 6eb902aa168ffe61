#include "machine/ASL/CPage.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "machine/ASL/AslTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IInputStreamer.h"

#include <array>

namespace ASL {

MMU_DEFINE_POOLED_CLASS(CPage, 64)

std::uint32_t CPage::s_pageSizeWords = 0;

namespace {

constexpr const char* kReadPrefix = "Read ZRL-Application-Software: ";

int hexDigit(std::uint8_t character)
{
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    return -1;
}

// One character of the input; false when it has ended.
bool readCharacter(SERI::IInputStreamer& streamer, std::uint8_t& character)
{
    if (!streamer.isGood()) {
        return false;
    }
    character = 0;
    streamer.readRaw(&character, 1);
    return true;
}

void traceReadError(const std::string& why)
{
    g_trace.line(TCSI::kTraceError, kReadPrefix + why);
}

} // namespace

SERI::IOutputStreamer& CPage::writeTo(SERI::IOutputStreamer& streamer)
{
    TCSI_ASSERT(false);
    return streamer;
}

void CPage::fail(const std::string& why)
{
    if (!m_failed) {
        traceReadError(why + " (page at byte address " + std::to_string(m_address * 2) + ")");
    }
    m_failed = true;
}

bool CPage::readHex(SERI::IInputStreamer& streamer, std::uint32_t count, std::uint32_t& value)
{
    std::array<std::uint8_t, 4> digits{};
    if (!streamer.isGood()) {
        fail("the file ends inside a record");
        return false;
    }
    // A read behind the end leaves the zero bytes, which are no digits.
    streamer.readRaw(digits.data(), count);
    value = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const int digit = hexDigit(digits[i]);
        if (digit < 0) {
            fail("a field that is not hexadecimal");
            return false;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
}

bool CPage::readRecord(SERI::IInputStreamer& streamer, std::uint32_t bytesRead, bool& dataRecord, std::uint32_t& length)
{
    std::uint32_t address = 0;
    std::uint32_t type = 0;
    if (!readHex(streamer, 2, length) || !readHex(streamer, 4, address)) {
        return false;
    }
    m_checksum = static_cast<std::int32_t>(length + (address & 0xFF) + (address >> 8));
    if (bytesRead == 0) {
        m_address = address / 2;
    }
    if (!readHex(streamer, 2, type)) {
        return false;
    }
    m_checksum += static_cast<std::int32_t>(type);
    if (type != 0) {
        // The end of the file: the rest of the record is not read.
        dataRecord = false;
        m_checksum = 0;
        return true;
    }
    dataRecord = true;
    if (length > kMaxRecordBytes) {
        fail("a data record of " + std::to_string(length) + " bytes (at most " + std::to_string(kMaxRecordBytes) + ")");
        return false;
    }
    for (std::uint32_t i = 0; i < length; ++i) {
        std::uint32_t byte = 0;
        if (!readHex(streamer, 2, byte)) {
            return false;
        }
        m_data.push_back(static_cast<std::uint8_t>(byte));
        m_checksum += static_cast<std::int32_t>(byte);
    }
    std::uint32_t checksum = 0;
    if (!readHex(streamer, 2, checksum)) {
        return false;
    }
    if (checksum != (static_cast<std::uint32_t>(-m_checksum) & 0xFF)) {
        // The record is kept all the same.
        traceReadError("Checksum-error");
    }
    m_checksum = 0;
    std::array<std::uint8_t, 2> lineEnd{};
    if (streamer.isGood()) {
        streamer.readRaw(lineEnd.data(), 2);
    }
    return true;
}

SERI::IInputStreamer& CPage::readFrom(SERI::IInputStreamer& streamer)
{
    const std::uint32_t limit = s_pageSizeWords * 2;
    std::uint32_t bytesRead = 0;
    m_checksum = 0;
    while (bytesRead < limit && streamer.isGood()) {
        bool dataRecord = false;
        std::uint32_t length = 0;
        if (!readRecord(streamer, bytesRead, dataRecord, length)) {
            break;
        }
        if (!dataRecord) {
            m_lastPage = true;
            break;
        }
        bytesRead += length;
        if (bytesRead < limit) {
            std::uint8_t mark = 0;
            if (!readCharacter(streamer, mark) || mark != ':') {
                fail("the file ends without its end record");
                break;
            }
        }
    }
    m_size = bytesRead;
    return streamer;
}

bool CPage::readAll(SERI::IInputStreamer& input, std::vector<std::unique_ptr<CPage>>& pages)
{
    std::vector<std::unique_ptr<CPage>> read;
    std::uint32_t total = 0;
    std::uint8_t character = 0;
    while (readCharacter(input, character) && character == ':') {
        auto page = std::make_unique<CPage>();
        page->readFrom(input);
        if (page->hasFailed()) {
            return false;
        }
        const bool last = page->isLastPage();
        if (last && page->getSize() == 0 && !read.empty()) {
            // The end record after an exactly full page.
            pages = std::move(read);
            return true;
        }
        const std::uint32_t size = page->getSize();
        if (size == 0 || size % 2 != 0 || size > kMaxPageBytes) {
            traceReadError("a page of " + std::to_string(size) + " bytes (an even number, 2 to " +
                           std::to_string(kMaxPageBytes) + ")");
            return false;
        }
        total += size;
        if (total > kMaxFirmwareBytes) {
            traceReadError("more than " + std::to_string(kMaxFirmwareBytes) + " bytes of firmware");
            return false;
        }
        read.push_back(std::move(page));
        if (last) {
            pages = std::move(read);
            return true;
        }
    }
    traceReadError("the file ends without its end record");
    return false;
}

} // namespace ASL

// NOTE 1: The reader takes only what the format allows: data records of at most 16 bytes, every
// field of hexadecimal digits, and a file that ends with a record of another type than data (the
// end-of-file record). A record that breaks these rules, a page that the fill or verification
// step cannot take (odd, empty, over 256 bytes) and a file whose data run out before its end
// record fail the whole read with an Error trace; the download then gives up on the file. An end
// record that starts a page of its own (the last data page was exactly full) makes no page. A
// record whose checksum does not match is traced and kept, as the foot's own verification reads
// every word back.
