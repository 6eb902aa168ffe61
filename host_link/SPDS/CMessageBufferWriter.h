#pragma once
// The writer of one outgoing message of a protocol port: every value goes in the binary value
// form into a buffer, and flush hands a non-empty buffer to sendMessage as one message and starts
// the next. A block written with writeTaken stays a block of its own behind the buffer, the
// message's body, so that a file's bytes reach the frames without a copy. A derived class sends
// the message its way and calls flush in its own destructor, so that a message leaves when its
// writer goes; a writer that got nothing sends nothing.
#include "framework/BTI/CByteBlock.h"
#include "framework/BTI/ITypedWriter.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <cstdint>
#include <string>
#include <utility>

namespace SPDS {

class CMessageBufferWriter : public BTI::ITypedWriter {
public:
    void flush() final
    {
        m_writer.flush();
        if (m_buffer.empty() && m_body.empty()) {
            return;
        }
        if (m_body.empty()) {
            sendMessage(m_buffer);
        } else {
            sendMessageWithBody(m_buffer, m_body);
        }
        m_buffer.clear();
        m_body.clear();
    }
    std::int32_t getCurrentPos() const override
    {
        return m_writer.getCurrentPos() + static_cast<std::int32_t>(m_body.size());
    }
    bool isOk() const override { return m_writer.isOk(); }

    ITypedWriter& writeUChar(unsigned char value) override { return pass(target().writeUChar(value)); }
    ITypedWriter& writeCString(const char* text) override { return pass(target().writeCString(text)); }
    ITypedWriter& writeByteArray(const BTI::CByteArray& value) override { return pass(target().writeByteArray(value)); }
    ITypedWriter& writeUShort(std::uint16_t value) override { return pass(target().writeUShort(value)); }
    ITypedWriter& writeULong(std::uint32_t value) override { return pass(target().writeULong(value)); }
    ITypedWriter& writeString(const std::string& value) override { return pass(target().writeString(value)); }
    ITypedWriter& writeShort(std::int16_t value) override { return pass(target().writeShort(value)); }
    ITypedWriter& writeLong(std::int32_t value) override { return pass(target().writeLong(value)); }
    ITypedWriter& writeFloat(float value) override { return pass(target().writeFloat(value)); }
    ITypedWriter& writeDouble(double value) override { return pass(target().writeDouble(value)); }
    ITypedWriter& writeChar(char value) override { return pass(target().writeChar(value)); }
    ITypedWriter& writeBool(bool value) override { return pass(target().writeBool(value)); }
    void setCurrentPos(std::int32_t position) override { target().setCurrentPos(position); }
    void writeBlock(const char* data, std::int32_t length) override { target().writeBlock(data, length); }
    void writeBytes(const std::uint8_t* data, std::int32_t length) override { target().writeBytes(data, length); }
    // The block becomes the message's body, behind what was written before it, without a copy;
    // a second block, or a value written behind it, joins it to the buffer first.
    void writeTaken(BTI::CByteBlock& bytes) override
    {
        if (bytes.empty()) {
            return;
        }
        target();
        m_writer.flush();
        m_body = std::move(bytes);
    }

protected:
    CMessageBufferWriter() : m_writer(m_buffer) {}

    // The bytes of one complete message; the buffer is emptied afterwards, so they may be moved.
    virtual void sendMessage(std::string& bytes) = 0;
    // A message whose last bytes came as a taken block: the buffer's bytes, then the body's. Both
    // are emptied afterwards. By default the body is joined to the buffer.
    virtual void sendMessageWithBody(std::string& bytes, BTI::CByteBlock& body)
    {
        bytes.append(body.data(), body.size());
        body.clear();
        sendMessage(bytes);
    }

private:
    ITypedWriter& pass(ITypedWriter&) { return *this; }
    // The buffer's writer, with a taken body joined to the buffer first: what comes next follows it.
    SERI::CBinaryBufferWriter& target()
    {
        if (!m_body.empty()) {
            m_writer.flush();
            m_buffer.append(m_body.data(), m_body.size());
            m_body.clear();
        }
        return m_writer;
    }

    std::string m_buffer;
    SERI::CBinaryBufferWriter m_writer;
    // The message's last bytes, taken over whole (empty unless a block was taken).
    BTI::CByteBlock m_body;
};

} // namespace SPDS
