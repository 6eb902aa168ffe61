#pragma once
// The writer that the trace controller hands out for the log: values go in their binary form
// into a byte string, and each part (up to a flush, and the rest when the writer goes) travels
// to the log controller as one evTCSLogData event with its own copy of the bytes. Thread: the
// caller's; the log controller receives the bytes on its own thread.
#include "framework/BTI/ITypedWriter.h"
#include "framework/MMU/PooledClass.h"

#include <cstddef>
#include <memory>
#include <string>

namespace SERI {
class CBinaryBufferWriter;
}

namespace TCS {

class CLogController;

class CLogWriter : public BTI::ITypedWriter {
public:
    // Blocks come from a paged pool of the class's own size; any other size is a fatal error.
    MMU_PAGED_POOLED_CLASS

    // A null log controller is a fatal error. It must outlive the writer.
    explicit CLogWriter(CLogController* controller);
    // Hands the last part to the log controller.
    ~CLogWriter() override;

    CLogWriter(const CLogWriter&) = delete;
    CLogWriter& operator=(const CLogWriter&) = delete;

    // Hands the part written so far to the log controller and starts a new one.
    void flush() override;
    std::int32_t getCurrentPos() const override;
    bool isOk() const override;
    ITypedWriter& writeUChar(unsigned char value) override;
    ITypedWriter& writeCString(const char* text) override;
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
    void setCurrentPos(std::int32_t position) override;
    void writeBlock(const char* data, std::int32_t length) override;
    void writeBytes(const std::uint8_t* data, std::int32_t length) override;

private:
    // Sends the bytes of the part (when there are any) to the log controller.
    void endPart();

    std::string m_bytes;
    std::unique_ptr<SERI::CBinaryBufferWriter> m_writer;
    CLogController* m_controller;
};

} // namespace TCS
