#pragma once
// Typed writer onto a file of the file-access service: the values are laid down by an in-memory
// value writer (text or binary form) into pending bytes, which go to the file in blocks of about
// 32 KB and at the latest when the writer is flushed or destroyed. The file is created (or
// emptied) at construction and closed at destruction. Used by one thread; usually shared through
// a counted pointer by the text file output.
#include "framework/BTI/ITypedWriter.h"
#include "serialisation/SERI/IStringBufferCB.h"

#include <cstdint>
#include <memory>
#include <string>

namespace FSAI {
class IWriter;
}

namespace SERI {

class CBufferedFileWriter : public BTI::ITypedWriter, public IStringBufferCB {
public:
    // The size from which the pending bytes go to the file.
    static constexpr std::int32_t kThreshold = 0x8000;

    // Opens the file with the location flag 1. binary selects the binary value form, else the
    // text value form.
    CBufferedFileWriter(const std::string& fileName, bool binary);
    // The location flag is handed to the file-access service. Without an installed service the
    // writer is a programming error (assertion).
    CBufferedFileWriter(int location, const std::string& fileName, bool binary);
    // Writes what is still pending and closes the file.
    ~CBufferedFileWriter() override;

    CBufferedFileWriter(const CBufferedFileWriter&) = delete;
    CBufferedFileWriter& operator=(const CBufferedFileWriter&) = delete;

    // The file is open, and neither a file write nor the value writer has failed.
    bool isOk() const override;
    // Writes the staged and pending bytes to the file; nothing when the file is not in order.
    void flush() override;
    // Bytes in the file before the write position plus bytes not yet written.
    std::int32_t getCurrentPos() const override;
    // Writes what is pending, then moves the file to position from its start.
    void setCurrentPos(std::int32_t position) override;

    // IStringBufferCB: the pending bytes reached the threshold.
    void onBufferFull() override;

    // Typed writes go to the value writer while it is in order. Writing to a writer whose file
    // was not opened is a programming error (assertion): callers check isOk first.
    ITypedWriter& writeUChar(unsigned char value) override;
    ITypedWriter& writeByteArray(const BTI::CByteArray& value) override;
    ITypedWriter& writeUShort(std::uint16_t value) override;
    ITypedWriter& writeULong(std::uint32_t value) override;
    ITypedWriter& writeString(const std::string& value) override;
    ITypedWriter& writeShort(std::int16_t value) override;
    ITypedWriter& writeLong(std::int32_t value) override;
    ITypedWriter& writeFloat(float value) override;
    ITypedWriter& writeDouble(double value) override;
    ITypedWriter& writeChar(char value) override;
    ITypedWriter& writeBool(bool value) override;
    void writeBlock(const char* data, std::int32_t length) override;
    void writeBytes(const std::uint8_t* data, std::int32_t length) override;

private:
    // The value writer, which must exist (assertion).
    BTI::ITypedWriter& valueWriter();

    bool m_binary;
    std::string m_pending;
    std::unique_ptr<FSAI::IWriter> m_file;
    std::unique_ptr<BTI::ITypedWriter> m_valueWriter;
};

} // namespace SERI
