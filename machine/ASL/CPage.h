#pragma once
// One page of the stitch-regulator foot's firmware as it is written into the foot: the bytes of
// whole Intel HEX data records, up to the foot's page size, and the word address of the first
// record. readFrom reads one page from a firmware file (the caller has taken the first record
// mark); readAll cuts a whole file into pages. A firmware file comes from a memory stick and is
// outside input: a malformed file fails the read with an Error trace (see NOTE 1 in the .cpp).
// Pages come from the pool "CPage" of 64 blocks. Thread: the stitch regulator's. Owned by the
// firmware download's page list.
#include "framework/MMU/PooledClass.h"
#include "serialisation/SERI/ISerializable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ASL {

class CPage : public SERI::ISerializable {
public:
    MMU_POOLED_CLASS

    // The largest page the fill and verification steps take, and the longest data record.
    static constexpr std::uint32_t kMaxPageBytes = 256;
    static constexpr std::uint32_t kMaxRecordBytes = 16;
    // The most firmware bytes a file may hold (far above the foot's flash).
    static constexpr std::uint32_t kMaxFirmwareBytes = 256 * 1024;

    CPage() = default;

    // Reads one page: whole data records until the page holds at least the page size, a record of
    // another type (the end of the file) or a malformed record, which fails the page.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return "PAGE"; }
    // Pages are never written: a fatal error.
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

    std::uint8_t getByte(std::uint32_t index) const { return m_data.at(index); }
    std::uint32_t getSize() const { return m_size; }
    std::uint32_t getAddress() const { return m_address; }
    // The read met a record of a type other than data: the file ends with this page.
    bool isLastPage() const { return m_lastPage; }
    // The read failed; the reason is traced.
    bool hasFailed() const { return m_failed; }

    // The foot's page size in 16-bit words, class-wide; 0 until the foot reports it.
    static void setPageSize(std::uint32_t words) { s_pageSizeWords = words; }
    static std::uint32_t getPageSize() { return s_pageSizeWords; }

    // Cuts a whole firmware file into pages, appended to pages. The file must end with its
    // end-of-file record; an empty page that it makes after an exactly full page is dropped; every
    // page must hold an even number of bytes, 2 to 256. Otherwise the read fails with an Error
    // trace and pages is left empty.
    static bool readAll(SERI::IInputStreamer& input, std::vector<std::unique_ptr<CPage>>& pages);

private:
    // Reads count hexadecimal digits as one number; false (with the page failed) when the input
    // ends or a character is no hexadecimal digit.
    bool readHex(SERI::IInputStreamer& streamer, std::uint32_t count, std::uint32_t& value);
    bool readRecord(SERI::IInputStreamer& streamer, std::uint32_t bytesRead, bool& dataRecord, std::uint32_t& length);
    void fail(const std::string& why);

    std::vector<std::uint8_t> m_data;
    std::uint32_t m_size = 0;
    std::uint32_t m_address = 0;
    std::int32_t m_checksum = 0;
    bool m_lastPage = false;
    bool m_failed = false;

    static std::uint32_t s_pageSizeWords;
};

} // namespace ASL
