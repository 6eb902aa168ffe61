#pragma once
// Helpers for the tests of the serial protocol's channel machinery: a communication channel that
// the test drives from the peer's side, port callbacks that log what they hear, and a fixture with
// a running framework on a hand-driven tick and one channel context on a thread of its own.
// Every helper reads its state under a lock, so that a test waits for a condition on it.
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTickTimer.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "host_link/SPDI/IProtokollCB.h"
#include "host_link/SPDS/CProtokollPort.h"
#include "host_link/SPDS/CSpdCommunicationChannelContext.h"
#include "framework/BTI/CMutexGuard.h"
#include "io/IOPI/points/CCommunicationChannelAbstract.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace spdstest {

// How often the part occurs in the text (a captured trace, for example).
inline std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A channel on the channel base whose other end is the test: it connects, feeds bytes, completes
// or withholds sends, and closes. A receive completes once enough bytes have been fed, with
// exactly the requested count. The peer's actions run under the channel's lock, as the TCP
// channel's completions do, and notify on the test's thread.
class FakeChannel : public IOPI::CCommunicationChannelAbstract {
public:
    // The peer's side.
    void connect()
    {
        BTI::CMutexGuard guard(getMutex());
        ASSERT_TRUE(isOpen() && !isConnected());
        notifyConnected();
    }
    void peerClose()
    {
        BTI::CMutexGuard guard(getMutex());
        if (isConnected()) dropConnection();
    }
    void feed(std::string_view bytes)
    {
        BTI::CMutexGuard guard(getMutex());
        m_inbound.append(bytes);
        completeReceive();
    }
    void completeSend()
    {
        BTI::CMutexGuard guard(getMutex());
        if (m_sendLength != 0) {
            const auto length = static_cast<int>(m_sendLength);
            m_sendLength = 0;
            notifySent(length);
        }
    }
    void setAutoCompleteSends(bool autoComplete)
    {
        BTI::CMutexGuard guard(getMutex());
        m_autoCompleteSends = autoComplete;
    }
    // Whether the channel tells the bytes fed and not taken yet as ready, as the TCP channel tells
    // those it received ahead; off, it tells none, as a channel that cannot tell.
    void setTellsReadyBytes(bool tells)
    {
        BTI::CMutexGuard guard(getMutex());
        m_tellsReadyBytes = tells;
    }
    // The bytes one send may carry of several frames, as the TCP channel's batch; 0 (the start):
    // one frame per send, as the carrier's channel.
    void setSendBatchBytes(std::uint32_t bytes)
    {
        BTI::CMutexGuard guard(getMutex());
        m_sendBatchBytes = bytes;
    }
    std::uint32_t getSendBatchBytes() override
    {
        BTI::CMutexGuard guard(getMutex());
        return m_sendBatchBytes;
    }
    std::uint32_t getReadyBytes() override
    {
        BTI::CMutexGuard guard(getMutex());
        if (!m_tellsReadyBytes || m_receiveBuffer != nullptr || !isConnected()) return 0;
        return static_cast<std::uint32_t>(m_inbound.size());
    }
    // The lengths of the receives the machine asked for, in order.
    std::vector<std::uint32_t> receiveLengths()
    {
        BTI::CMutexGuard guard(getMutex());
        return m_receiveLengths;
    }

    // What the machine did.
    std::vector<std::string> writes()
    {
        BTI::CMutexGuard guard(getMutex());
        return m_writes;
    }
    std::string writtenBytes()
    {
        std::string bytes;
        for (const std::string& write : writes()) bytes += write;
        return bytes;
    }
    std::size_t writeCount()
    {
        BTI::CMutexGuard guard(getMutex());
        return m_writes.size();
    }
    bool isSendPending()
    {
        BTI::CMutexGuard guard(getMutex());
        return m_sendLength != 0;
    }
    // The length of the receive waiting for bytes, 0 when none waits.
    std::uint32_t waitingReceive()
    {
        BTI::CMutexGuard guard(getMutex());
        return m_receiveBuffer != nullptr ? m_receiveLength : 0;
    }
    bool isOpenNow()
    {
        BTI::CMutexGuard guard(getMutex());
        return isOpen();
    }
    int opens()
    {
        BTI::CMutexGuard guard(getMutex());
        return m_opens;
    }
    int closes()
    {
        BTI::CMutexGuard guard(getMutex());
        return m_closes;
    }
    // The bytes of the send that was under way when the channel was closed.
    std::string bytesOfSendAtClose()
    {
        BTI::CMutexGuard guard(getMutex());
        return m_bytesOfSendAtClose;
    }

protected:
    void doOpen() override { ++m_opens; }
    void doClose() override
    {
        ++m_closes;
        // A send under way still reads its buffer until the channel is closed, as the TCP
        // channel's worker may.
        if (m_sendLength != 0) m_bytesOfSendAtClose.assign(m_sendData, m_sendLength);
        if (isConnected()) dropConnection();
    }
    void doReceive(void* buffer, std::uint32_t length) override
    {
        m_receiveBuffer = static_cast<char*>(buffer);
        m_receiveLength = length;
        m_receiveLengths.push_back(length);
        completeReceive();
    }
    void doSend(const void* data, std::uint32_t length) override
    {
        m_writes.emplace_back(static_cast<const char*>(data), length);
        m_sendData = static_cast<const char*>(data);
        m_sendLength = length;
        if (m_autoCompleteSends) {
            m_sendLength = 0;
            notifySent(static_cast<int>(length));
        }
    }

private:
    void dropConnection()
    {
        m_receiveBuffer = nullptr;
        m_sendLength = 0;
        m_inbound.clear();
        notifyDisconnected();
    }
    void completeReceive()
    {
        if (m_receiveBuffer == nullptr || m_inbound.size() < m_receiveLength) return;
        std::memcpy(m_receiveBuffer, m_inbound.data(), m_receiveLength);
        m_inbound.erase(0, m_receiveLength);
        m_receiveBuffer = nullptr;
        notifyReceived(static_cast<int>(m_receiveLength));
    }

    char* m_receiveBuffer = nullptr;
    std::uint32_t m_receiveLength = 0;
    std::string m_inbound;
    const char* m_sendData = nullptr;
    std::uint32_t m_sendLength = 0;
    std::string m_bytesOfSendAtClose;
    bool m_autoCompleteSends = true;
    bool m_tellsReadyBytes = false;
    std::uint32_t m_sendBatchBytes = 0;
    std::vector<std::uint32_t> m_receiveLengths;
    std::vector<std::string> m_writes;
    int m_opens = 0;
    int m_closes = 0;
};

// A port user that logs "<name> <what>" for every call into one shared log.
class Log {
public:
    void add(std::string entry)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    std::vector<std::string> entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    std::size_t count(const std::string& entry) const
    {
        std::size_t n = 0;
        for (const std::string& e : entries()) n += e == entry ? 1 : 0;
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

class LoggingCB : public SPDI::IProtokollCB {
public:
    LoggingCB(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    void onConnectionFailed() override { m_log.add(m_name + " failed"); }
    void onConnectionLost() override { m_log.add(m_name + " lost"); }
    void onReceived() override
    {
        if (onReceivedHook) onReceivedHook();
        m_log.add(m_name + " received");
    }
    void onSent() override { m_log.add(m_name + " sent"); }
    std::function<void()> onReceivedHook;

private:
    std::string m_name;
    Log& m_log;
};

// The bytes of the port's next received message, read to its end; "<none>" when there is none.
inline std::string nextMessage(SPDI::IProtokollPort* port)
{
    std::unique_ptr<BTI::ITypedReader> message = port->getNextMessage();
    if (message == nullptr) return "<none>";
    std::string bytes;
    char chunk[512];
    while (std::int32_t n = message->readBlock(chunk, sizeof(chunk))) {
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (n < static_cast<std::int32_t>(sizeof(chunk))) break;
    }
    return bytes;
}

// A running framework whose tick the test drives (10 ms a tick, time stands still otherwise), and
// one context "Main" on a thread of its own over a fake channel.
class ChannelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        thread = new FwThread;
        thread->start();
        context = std::make_unique<SPDS::CSpdCommunicationChannelContext>(&channel, "Main", thread);
        context->addTypeRange(0, 79);
        context->addTypeRange(89, 255);
    }
    void TearDown() override
    {
        FWK::end();
        ports.clear();
        context.reset();
        runners.clear();
    }

    // Waits until the context's thread has handled everything queued so far.
    void drain()
    {
        ASSERT_TRUE(runners.runOn(thread, [] {}));
    }

    // Connects the peer and waits until the receiver asks for the first header.
    void connect()
    {
        channel.connect();
        ASSERT_TRUE(waitForHeader());
    }
    // Whether the receiver came to wait for a header, which it takes a first byte on its own, in
    // time.
    bool waitForHeader()
    {
        return kvdtest::waitUntil([&] { return channel.waitingReceive() == 1; });
    }
    // Opens a port of the type whose user logs as "<type>".
    SPDS::CProtokollPort* openPort(std::uint8_t type)
    {
        callbacks.push_back(std::make_unique<LoggingCB>(std::to_string(type), log));
        ports.push_back(context->createPort(type, callbacks.back().get()));
        return ports.back().get();
    }

    FwManualTickTimerFactory ticks;
    Log log;
    FakeChannel channel;
    FwThread* thread = nullptr;
    fwtest::ThreadRunners runners;
    std::unique_ptr<SPDS::CSpdCommunicationChannelContext> context;
    std::vector<std::unique_ptr<LoggingCB>> callbacks;
    std::vector<std::unique_ptr<SPDS::CProtokollPort>> ports;
};

} // namespace spdstest
