#pragma once
// Typed reader of the binary value form straight from an open file: values are taken from a
// window of 8192 bytes that is reloaded as the cursor moves, so that large files are not held in
// memory; blocks larger than the window are read from the file directly. Reading behind the end
// of the file turns the reader out of order (traced once) and leaves the values asked for as
// they were. Shares the file reader with whoever else holds it. Used by one thread.
#include "serialisation/SERI/CBinaryValueReader.h"
#include "framework/MMU/CGenericRcPtr.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace FSAI {
class IReader;
}

namespace SERI {

class CBinaryReader : public CBinaryValueReader {
public:
    using FileReaderPtr = MMU::CGenericRcPtr<FSAI::IReader>;

    static constexpr std::int32_t kWindowSize = 8192;

    // Measures the file and loads the first window when the file reader is present and in order;
    // otherwise (and for an empty file) the reader is out of order.
    explicit CBinaryReader(const FileReaderPtr& file);
    ~CBinaryReader() override;

    CBinaryReader(const CBinaryReader&) = delete;
    CBinaryReader& operator=(const CBinaryReader&) = delete;

    std::int32_t getCurrentPos() const override;
    bool isOk() const override { return m_good; }
    // A position inside the file loads the window there and puts the reader back in order; any
    // other turns it out of order.
    void setCurrentPos(std::int32_t position) override;

    // A 16-bit length and that many bytes; the string is emptied first and holds the bytes that
    // came.
    ITypedReader& readString(std::string& value) override;
    // A 16-bit length and that many bytes; the array keeps its contents when not even the length
    // can be read, and holds the bytes that came otherwise.
    ITypedReader& readByteArray(BTI::CByteArray& value) override;

    // Copy at most length bytes and answer how many came (0 when out of order, for a length of 0
    // or less, and at the end). A read cut short by the end turns the reader out of order. A null
    // buffer is a programming error (assertion).
    std::int32_t readBlock(char* buffer, std::int32_t length) override;
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t length) override;
    // The bytes from the cursor to the end of the file as measured; 0 while out of order (reads
    // give nothing then). A read of them all larger than the window is one read of the file.
    std::int32_t getBytesLeft() const override;

private:
    // Whether size more bytes lie before the end; when they do and are not all in the window,
    // the window is reloaded at the cursor. The first time not, the behind-end trace.
    bool checkForRead(std::int32_t size);
    bool readBits(std::uint64_t& bits, std::size_t size) override;
    // Fills the window from the file at position (which may be the end: an empty window).
    // False, traced, when the file does not give the bytes.
    bool loadWindow(std::int32_t position);
    void fail(const char* text);
    // Copies up to length bytes at the cursor; typed says a string or byte array asked for them.
    std::int32_t readRaw(std::uint8_t* buffer, std::int32_t length, bool typed);
    void metEnd(bool typed);

    std::unique_ptr<std::uint8_t[]> m_window;
    std::int32_t m_cursor = 0;         // offset in the window
    std::int32_t m_windowFill = 0;     // bytes in the window
    std::int32_t m_windowPosition = 0; // file offset of the window's first byte
    bool m_good = false;
    // Set once the file was opened and measured; setCurrentPos may then recover.
    bool m_measured = false;
    FileReaderPtr m_file;
    std::int32_t m_size = 0;
};

} // namespace SERI
