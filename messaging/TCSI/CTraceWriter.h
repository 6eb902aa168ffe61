#pragma once
// A writer that lays its record down as a binary trace record in another writer: a message of
// the monitor's trace port, or the log buffer. Each value goes with a tag in front; the record
// ends with tag 11 when the writer is destroyed.
#include "framework/MMU/PooledClass.h"
#include "messaging/TCSI/ITraceController.h"

#include <cstddef>
#include <cstdint>

namespace TCSI {

class CTraceWriter : public BTI::ITypedWriter {
public:
    // The tags in front of the values of a record.
    enum Tag : char {
        kTagBool = 0,
        kTagBytes = 1,
        kTagChar = 2,
        kTagUChar = 3,
        kTagString = 4,
        kTagDouble = 5,
        kTagFloat = 6,
        kTagLong = 7,
        kTagShort = 8,
        kTagULong = 9,
        kTagUShort = 10,
        kTagEnd = 11,
    };

    // Writes the header (observable id, level, category, the calling thread's id and, with a
    // trace controller, the time stamp) into the target.
    CTraceWriter(std::uint32_t observableId, std::int32_t level, std::int32_t category, CWriterHandle target);
    // The same on behalf of the given thread.
    CTraceWriter(std::uint32_t observableId, std::uint32_t threadId, std::int32_t level, std::int32_t category,
                 CWriterHandle target);
    // Writes the end tag and lets the target go.
    ~CTraceWriter() override;

    // Blocks come from a paged pool of the class's own size; any other size is a fatal error.
    MMU_PAGED_POOLED_CLASS

    // A trace record cannot be split: a fatal error.
    void flush() override;
    std::int32_t getCurrentPos() const override { return m_target->getCurrentPos(); }
    bool isOk() const override { return m_target->isOk(); }
    void setCurrentPos(std::int32_t position) override { m_target->setCurrentPos(position); }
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
    void writeBlock(const char* data, std::int32_t length) override;
    void writeBytes(const std::uint8_t* data, std::int32_t length) override;

private:
    void writeHeader(std::uint32_t observableId, std::uint32_t threadId, std::int32_t level, std::int32_t category);
    BTI::ITypedWriter& tag(Tag value);

    CWriterHandle m_target;
};

} // namespace TCSI
