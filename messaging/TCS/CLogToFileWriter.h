#pragma once
// Collects one line of text for a named log file: every value is appended as text to a line
// buffer of 512 bytes. When the writer goes (the last writer handle is released), the line
// travels to the log-to-file controller, which keeps it until a write command puts it into the
// file. Thread: the caller's; the controller only receives the finished line by event. Handed out
// by the trace controller inside a writer handle.
#include "framework/BTI/ITypedWriter.h"
#include "framework/MMU/PooledClass.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace TCS {

class CLogToFileController;

class CLogToFileWriter : public BTI::ITypedWriter {
public:
    // The bytes of a line, the terminating NUL included.
    static constexpr std::size_t kLineSize = 512;
    // The text shown in place of a C string that does not fit.
    static constexpr const char* kBufferFull = "Buffer full!";

    // Blocks come from a paged pool of the class's own size; any other size is a fatal error.
    MMU_PAGED_POOLED_CLASS

    // The file name is not copied: it must outlive the writer (a literal). Without a controller
    // the line is lost when the writer goes.
    CLogToFileWriter(const char* fileName, CLogToFileController* controller);
    // Hands the file name and the line to the controller, when there is one.
    ~CLogToFileWriter() override;

    CLogToFileWriter(const CLogToFileWriter&) = delete;
    CLogToFileWriter& operator=(const CLogToFileWriter&) = delete;

    // The line so far.
    const char* getText() const { return m_buffer.get(); }

    void flush() override {}
    std::int32_t getCurrentPos() const override { return 0; }
    bool isOk() const override { return true; }

    // Each value is appended only when its reserved room is below the free room of the line
    // (see NOTE 1 in the .cpp); otherwise it is dropped.
    ITypedWriter& writeUChar(unsigned char value) override;
    // A C string that does not fit is replaced by kBufferFull when that fits; null is empty.
    ITypedWriter& writeCString(const char* text) override;
    ITypedWriter& writeUShort(std::uint16_t value) override;
    ITypedWriter& writeULong(std::uint32_t value) override;
    ITypedWriter& writeString(const std::string& value) override;
    ITypedWriter& writeShort(std::int16_t value) override;
    ITypedWriter& writeLong(std::int32_t value) override;
    // Two decimals.
    ITypedWriter& writeFloat(float value) override;
    // Six decimals.
    ITypedWriter& writeDouble(double value) override;
    ITypedWriter& writeChar(char value) override;
    // As the number 1 or 0.
    ITypedWriter& writeBool(bool value) override;

    // A log line carries text only: these stop the program.
    ITypedWriter& writeByteArray(const BTI::CByteArray& value) override;
    void setCurrentPos(std::int32_t position) override;
    void writeBlock(const char* data, std::int32_t length) override;
    void writeBytes(const std::uint8_t* data, std::int32_t length) override;

private:
    std::size_t freeRoom() const { return kLineSize - m_length; }
    // Appends the text when needed is below the free room.
    void appendText(const char* text, std::size_t needed);
    // Appends one number in the printf format when needed is below the free room and the whole
    // number fits.
    template <class Value>
    void appendNumber(const char* format, Value value);

    std::unique_ptr<char[]> m_buffer;
    std::size_t m_length = 0;
    const char* m_fileName;
    CLogToFileController* m_controller;
};

} // namespace TCS
