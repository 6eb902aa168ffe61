#pragma once
// A writer that hands every value of one trace record to two writers: the record's destination
// (console or monitor) and the log, which keeps warnings, errors and fatal errors across runs.
// Thread: the tracing thread, for one record. Owned by the record's writer handle; it holds a
// count of each of its two writers, so both records end when it is released.
#include "framework/BTI/ITypedWriter.h"
#include "framework/MMU/PooledClass.h"
#include "messaging/TCSI/ITraceController.h"

namespace TCSI {

class CTeeWriter : public BTI::ITypedWriter {
public:
    // Blocks come from a paged pool of the class's own size; any other size is a fatal error.
    MMU_PAGED_POOLED_CLASS

    CTeeWriter(CWriterHandle first, CWriterHandle second);

    void flush() override;
    // The position and the state are the first writer's, the record's destination.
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
    CWriterHandle m_first;
    CWriterHandle m_second;
};

} // namespace TCSI
