/*
 * Keeps a port's traffic inside the process: each message a writer flushes joins a list that
 * takeSentMessages empties, and what pushReceived is given waits until getReceivedMessage takes
 * it, oldest first. Both lists and the callback pointer are under one mutex, which is released
 * before the user is called, so that a callback can call straight back into the port. A null
 * callback means that nobody uses the port any more: messages in either direction are then dropped
 * unheard.
 */
#include "host_link/SPDS/CInProcessPort.h"

#include "host_link/SPDI/IProtokollCB.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <utility>

namespace SPDS {

namespace {

// The writer of one message: the values in their binary form in a buffer, which flush (and the
// writer's end) sends as one message of the port when it holds anything.
class CMessageWriter : public BTI::ITypedWriter {
public:
    explicit CMessageWriter(CInProcessPort& port) : m_port(port), m_writer(m_buffer) {}
    ~CMessageWriter() override { flush(); }

    void flush() override
    {
        // Anything the inner writer still holds must reach m_buffer before the test for an empty
        // message.
        m_writer.flush();
        if (!m_buffer.empty()) {
            std::string message;
            // The swap leaves m_buffer empty, so the destructor's flush after an explicit one
            // sends nothing twice.
            message.swap(m_buffer);
            m_port.send(std::move(message));
        }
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

private:
    // Returns this writer instead of the inner one, so that a chain such as
    // writeUShort(1).writeBool(true) stays on the object whose flush reaches the port.
    ITypedWriter& pass(ITypedWriter&) { return *this; }

    // Borrowed: the destructor still sends through it, so a writer has to go before its port.
    CInProcessPort& m_port;
    // Declared before m_writer, whose constructor is handed this buffer: members are built in this
    // order and destroyed in reverse.
    std::string m_buffer;
    SERI::CBinaryBufferWriter m_writer;
};

// A received message that owns its bytes.
class CReceivedMessage : public SERI::CBinaryBufferReader {
public:
    explicit CReceivedMessage(std::string bytes) : m_bytes(std::move(bytes))
    {
        // Points at the member, not at the parameter: a short string's bytes change address when
        // it is moved.
        setBuffer(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
    }

private:
    std::string m_bytes;
};

} // namespace

CInProcessPort::CInProcessPort(std::uint8_t number, SPDI::IProtokollCB* callback)
    : m_number(number), m_callback(callback)
{
}

MMU::CGenericRcPtr<BTI::ITypedWriter> CInProcessPort::createWriter()
{
    return MMU::CGenericRcPtr<BTI::ITypedWriter>(new CMessageWriter(*this));
}

std::unique_ptr<BTI::ITypedReader> CInProcessPort::getReceivedMessage()
{
    std::string message;
    {
        std::lock_guard lock(m_mutex);
        if (m_received.empty()) {
            return nullptr;
        }
        // Only the move out of the queue needs the lock; the reader is built after it is released.
        message = std::move(m_received.front());
        m_received.pop_front();
    }
    return std::make_unique<CReceivedMessage>(std::move(message));
}

SPDI::IProtokollCB* CInProcessPort::callback()
{
    std::lock_guard lock(m_mutex);
    return m_callback;
}

void CInProcessPort::pushReceived(std::string message)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_callback == nullptr) {
            return;
        }
        m_received.push_back(std::move(message));
    }
    // The callback is read again because a detach may have come since the lock was released.
    if (SPDI::IProtokollCB* user = callback()) {
        user->onReceived();
    }
}

std::vector<std::string> CInProcessPort::takeSentMessages()
{
    std::lock_guard lock(m_mutex);
    // Moving empties the strings but leaves them in m_sent, hence the clear that follows.
    std::vector<std::string> sent(std::make_move_iterator(m_sent.begin()), std::make_move_iterator(m_sent.end()));
    m_sent.clear();
    return sent;
}

void CInProcessPort::failConnection()
{
    if (SPDI::IProtokollCB* user = callback()) {
        user->onConnectionFailed();
    }
}

void CInProcessPort::send(std::string message)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_callback == nullptr) {
            return;
        }
        m_sent.push_back(std::move(message));
        // Beyond the bound the oldest message goes, while the sender of the new one still hears
        // onSent.
        if (m_sent.size() > kMaxSentMessages) {
            m_sent.pop_front();
        }
    }
    if (SPDI::IProtokollCB* user = callback()) {
        user->onSent();
    }
}

void CInProcessPort::detach()
{
    std::lock_guard lock(m_mutex);
    m_callback = nullptr;
    // Messages already sent stay, so takeSentMessages can still fetch them after the detach.
    m_received.clear();
}

} // namespace SPDS
