/*
 * Turns typed write calls into one tagged binary record inside another writer. Construction writes
 * the header, each value call sends a tag byte and then the raw value to the target, and
 * destruction closes the record. The target is used from the constructor on, so the handle must
 * hold a writer.
 */
#include "messaging/TCSI/CTraceWriter.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdio>

namespace TCSI {

MMU_DEFINE_PAGED_POOLED_CLASS(CTraceWriter, 33)

CTraceWriter::CTraceWriter(std::uint32_t observableId, std::int32_t level, std::int32_t category, CWriterHandle target)
    : m_target(target)
{
    writeHeader(observableId, FwOsServiceFactory::instance().getCurrentThreadId(), level, category);
}

CTraceWriter::CTraceWriter(std::uint32_t observableId, std::uint32_t threadId, std::int32_t level,
                           std::int32_t category, CWriterHandle target)
    : m_target(target)
{
    writeHeader(observableId, threadId, level, category);
}

void CTraceWriter::writeHeader(std::uint32_t observableId, std::uint32_t threadId, std::int32_t level,
                               std::int32_t category)
{
    // These fields go straight to the target without tags, so a reader finds them by position. One
    // byte is enough for the highest category, 128.
    m_target->writeULong(observableId)
        .writeUChar(static_cast<unsigned char>(level))
        .writeUChar(static_cast<unsigned char>(category))
        .writeULong(threadId);
    // Without a controller the record has no stamp. With one, it is an ordinary tagged string
    // ahead of the caller's values: 12 seconds and 5 milliseconds give "12.005 ".
    if (ITraceController* controller = getTraceController()) {
        std::int32_t seconds = 0;
        std::int32_t milliseconds = 0;
        controller->getTime(seconds, milliseconds);
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%d.%03d ", static_cast<int>(seconds), static_cast<int>(milliseconds));
        writeCString(stamp);
    }
}

CTraceWriter::~CTraceWriter()
{
    // The body runs before m_target is released, so the end tag still reaches the target.
    m_target->writeChar(kTagEnd);
}

void CTraceWriter::flush()
{
    TCSI::assertionFailed(__FILE__, 92);
}

BTI::ITypedWriter& CTraceWriter::tag(Tag value)
{
    // Hands back the target's result, not this writer, so the value chained onto it goes out raw
    // instead of being tagged again.
    return m_target->writeChar(value);
}

BTI::ITypedWriter& CTraceWriter::writeBool(bool value)
{
    tag(kTagBool).writeBool(value);
    // Returning this writer, not the target, keeps the next value of a chain tagged.
    return *this;
}

BTI::ITypedWriter& CTraceWriter::writeByteArray(const BTI::CByteArray& value)
{
    tag(kTagBytes).writeByteArray(value);
    return *this;
}

void CTraceWriter::writeBlock(const char* data, std::int32_t length)
{
    // The length has no tag of its own: a block of 3 bytes gives tag 1, the length 3, then the
    // data.
    tag(kTagBytes).writeLong(length).writeBlock(data, length);
}

void CTraceWriter::writeBytes(const std::uint8_t* data, std::int32_t length)
{
    tag(kTagBytes).writeLong(length).writeBytes(data, length);
}

BTI::ITypedWriter& CTraceWriter::writeChar(char value)
{
    tag(kTagChar).writeChar(value);
    return *this;
}

BTI::ITypedWriter& CTraceWriter::writeUChar(unsigned char value)
{
    tag(kTagUChar).writeUChar(value);
    return *this;
}

BTI::ITypedWriter& CTraceWriter::writeCString(const char* text)
{
    tag(kTagString).writeCString(text);
    return *this;
}

BTI::ITypedWriter& CTraceWriter::writeString(const std::string& value)
{
    tag(kTagString).writeString(value);
    return *this;
}

BTI::ITypedWriter& CTraceWriter::writeDouble(double value)
{
    tag(kTagDouble).writeDouble(value);
    return *this;
}

BTI::ITypedWriter& CTraceWriter::writeFloat(float value)
{
    tag(kTagFloat).writeFloat(value);
    return *this;
}

BTI::ITypedWriter& CTraceWriter::writeLong(std::int32_t value)
{
    tag(kTagLong).writeLong(value);
    return *this;
}

BTI::ITypedWriter& CTraceWriter::writeShort(std::int16_t value)
{
    tag(kTagShort).writeShort(value);
    return *this;
}

BTI::ITypedWriter& CTraceWriter::writeULong(std::uint32_t value)
{
    tag(kTagULong).writeULong(value);
    return *this;
}

BTI::ITypedWriter& CTraceWriter::writeUShort(std::uint16_t value)
{
    tag(kTagUShort).writeUShort(value);
    return *this;
}

} // namespace TCSI
