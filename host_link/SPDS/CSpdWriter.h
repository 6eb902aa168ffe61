#pragma once
// The writer of outgoing messages of one port of the serial protocol: every value goes in the
// binary value form into a buffer, and flush hands a non-empty buffer to the context's frame
// sender as one message and starts the next. The last release of the writer flushes, so a
// message leaves when its writer is dropped; a writer that got nothing sends nothing. Thread: the
// port user's, one at a time. Handed out by CProtokollPort::createWriter as a counted pointer.
#include "framework/BTI/ITypedWriter.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <cstdint>
#include <string>

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CSpdSender;

class CSpdWriter : public BTI::ITypedWriter {
public:
    // The sender and the callback are borrowed and must outlive the writer.
    CSpdWriter(std::uint8_t type, CSpdSender& sender, SPDI::IProtokollCB* callback);
    ~CSpdWriter() override;

    void flush() override;
    std::int32_t getCurrentPos() const override { return m_writer.getCurrentPos(); }
    bool isOk() const override { return m_writer.isOk(); }

    ITypedWriter& writeUChar(unsigned char value) override { return pass(m_writer.writeUChar(value)); }
    ITypedWriter& writeCString(const char* text) override { return pass(m_writer.writeCString(text)); }
    ITypedWriter& writeByteArray(const BTI::CByteArray& value) override { return pass(m_writer.writeByteArray(value)); }
    ITypedWriter& writeUShort(std::uint16_t value) override { return pass(m_writer.writeUShort(value)); }
    ITypedWriter& writeULong(std::uint32_t value) override { return pass(m_writer.writeULong(value)); }
    ITypedWriter& writeString(const std::string& value) override { return pass(m_writer.writeString(value)); }
    ITypedWriter& writeShort(std::int16_t value) override { return pass(m_writer.writeShort(value)); }
    ITypedWriter& writeLong(std::int32_t value) override { return pass(m_writer.writeLong(value)); }
    ITypedWriter& writeFloat(float value) override { return pass(m_writer.writeFloat(value)); }
    ITypedWriter& writeDouble(double value) override { return pass(m_writer.writeDouble(value)); }
    ITypedWriter& writeChar(char value) override { return pass(m_writer.writeChar(value)); }
    ITypedWriter& writeBool(bool value) override { return pass(m_writer.writeBool(value)); }
    void setCurrentPos(std::int32_t position) override { m_writer.setCurrentPos(position); }
    void writeBlock(const char* data, std::int32_t length) override { m_writer.writeBlock(data, length); }
    void writeBytes(const std::uint8_t* data, std::int32_t length) override { m_writer.writeBytes(data, length); }

private:
    ITypedWriter& pass(ITypedWriter&) { return *this; }

    std::string m_buffer;
    SERI::CBinaryBufferWriter m_writer;
    std::uint8_t m_type;
    CSpdSender& m_sender;
    SPDI::IProtokollCB* m_callback;
};

} // namespace SPDS
