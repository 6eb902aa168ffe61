#pragma once
// The writer of one outgoing message of a protocol port: every value goes in the binary value
// form into a buffer, and flush hands a non-empty buffer to sendMessage as one message and starts
// the next. A derived class sends the message its way and calls flush in its own destructor, so
// that a message leaves when its writer goes; a writer that got nothing sends nothing.
#include "framework/BTI/ITypedWriter.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <cstdint>
#include <string>

namespace SPDS {

class CMessageBufferWriter : public BTI::ITypedWriter {
public:
    void flush() final
    {
        m_writer.flush();
        if (m_buffer.empty()) {
            return;
        }
        sendMessage(m_buffer);
        m_buffer.clear();
    }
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

protected:
    CMessageBufferWriter() : m_writer(m_buffer) {}

    // The bytes of one complete message; the buffer is emptied afterwards, so they may be moved.
    virtual void sendMessage(std::string& bytes) = 0;

private:
    ITypedWriter& pass(ITypedWriter&) { return *this; }

    std::string m_buffer;
    SERI::CBinaryBufferWriter m_writer;
};

} // namespace SPDS
