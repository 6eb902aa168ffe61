// Fuzz target: the frame receivers of the PC link's serial protocol
// (CSpdCommunicationChannelReceiver and the messages it assembles, CSpdReader), built as the
// serial-protocol manager builds them: the "Main" context over the TCP channel's place, its carrier
// port 89, and the "Monitor" context over the channel that the carrier's messages make
// (CCommunicationChannelProtokollPort). The input is what a PC sends after connecting: frames of
// any type, length and cut, carriers holding "Monitor" frames included. Once the receivers have
// taken what they can, every message that the ports assembled is read to its end, and the PC
// disconnects, which drops what is still under assembly; the channel must then be ready for the
// next PC.
#include "framework/BTI/CMutexGuard.h"
#include "framework/BTI/ITypedReader.h"
#include "framework/statecharts/FwThread.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "host_link/SPDI/IProtokollCB.h"
#include "host_link/SPDS/CCommunicationChannelProtokollPort.h"
#include "host_link/SPDS/CProtokollPort.h"
#include "host_link/SPDS/CSpdCommunicationChannelContext.h"
#include "host_link/SPDS/SpdFrame.h"
#include "io/IOPI/points/CCommunicationChannelAbstract.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The channel's far end is the fuzzer: it connects, feeds bytes and disconnects. A receive completes
// once enough bytes have been fed, with exactly the count asked for; sends complete at once. The
// peer's actions run under the channel's lock, as the TCP channel's completions do, and the bytes
// fed and not asked for yet are ready, as those the TCP channel received ahead are.
class PeerChannel : public IOPI::CCommunicationChannelAbstract {
public:
    // False when the channel is not open for a peer.
    bool connect()
    {
        BTI::CMutexGuard guard(getMutex());
        if (!isOpen() || isConnected()) {
            return false;
        }
        notifyConnected();
        return true;
    }
    void disconnect()
    {
        BTI::CMutexGuard guard(getMutex());
        if (isConnected()) {
            dropConnection();
        }
    }
    void feed(std::string_view bytes)
    {
        BTI::CMutexGuard guard(getMutex());
        m_inbound.append(bytes);
        completeReceive();
    }
    std::uint32_t getReadyBytes() override
    {
        BTI::CMutexGuard guard(getMutex());
        return m_receiveBuffer == nullptr && isConnected() ? static_cast<std::uint32_t>(m_inbound.size()) : 0;
    }

protected:
    void doOpen() override {}
    void doClose() override
    {
        if (isConnected()) {
            dropConnection();
        }
    }
    void doReceive(void* buffer, std::uint32_t length) override
    {
        m_receiveBuffer = static_cast<char*>(buffer);
        m_receiveLength = length;
        completeReceive();
    }
    void doSend(const void*, std::uint32_t length) override { notifySent(static_cast<int>(length)); }

private:
    void dropConnection()
    {
        m_receiveBuffer = nullptr;
        m_inbound.clear();
        notifyDisconnected();
    }
    void completeReceive()
    {
        if (m_receiveBuffer == nullptr || m_inbound.size() < m_receiveLength) {
            return;
        }
        std::memcpy(m_receiveBuffer, m_inbound.data(), m_receiveLength);
        m_inbound.erase(0, m_receiveLength);
        m_receiveBuffer = nullptr;
        notifyReceived(static_cast<int>(m_receiveLength));
    }

    char* m_receiveBuffer = nullptr;
    std::uint32_t m_receiveLength = 0;
    std::string m_inbound;
};

// A port's user that reads its messages only when the fuzzer asks.
class QuietUser : public SPDI::IProtokollCB {
public:
    void onConnectionFailed() override {}
    void onConnectionLost() override {}
    void onReceived() override {}
    void onSent() override {}
};

// The ports of the services on both contexts.
constexpr std::uint8_t kMainPorts[] = {0, 2, 4, 5, 6, 22};
constexpr std::uint8_t kMonitorPorts[] = {80, 81};

FwThread* g_thread = nullptr;
PeerChannel* g_channel = nullptr;
QuietUser* g_user = nullptr;
std::vector<std::unique_ptr<SPDS::CProtokollPort>>* g_ports = nullptr;

// Reads every message waiting at the ports to its end.
void readMessages()
{
    char block[512];
    for (const auto& port : *g_ports) {
        while (std::unique_ptr<BTI::ITypedReader> message = port->getNextMessage()) {
            while (message->readBlock(block, sizeof block) == static_cast<std::int32_t>(sizeof block)) {
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::startFramework();
    g_thread = kvdfuzz::makeWorkingThread("SPDS");
    g_channel = new PeerChannel;
    g_user = new QuietUser;
    g_ports = new std::vector<std::unique_ptr<SPDS::CProtokollPort>>;
    kvdfuzz::runOn(g_thread, [] {
        auto* main = new SPDS::CSpdCommunicationChannelContext(g_channel, "Main", g_thread);
        main->addTypeRange(0, 79);
        main->addTypeRange(89, 255);
        auto* carrierChannel = new SPDS::CCommunicationChannelProtokollPort;
        SPDS::CProtokollPort* carrierPort = main->createPort(SPDS::kCarrierType, carrierChannel).release();
        carrierChannel->setPort(carrierPort);
        auto* monitor = new SPDS::CSpdCommunicationChannelContext(carrierChannel, "Monitor", g_thread);
        monitor->addTypeRange(80, 88);
        for (std::uint8_t type : kMainPorts) {
            g_ports->push_back(main->createPort(type, g_user));
        }
        for (std::uint8_t type : kMonitorPorts) {
            g_ports->push_back(monitor->createPort(type, g_user));
        }
    });
    for (const auto& port : *g_ports) {
        if (port == nullptr) {
            std::fprintf(stderr, "kvd-fuzz: a port of the link does not open\n");
            std::abort();
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kvdfuzz::settle(g_thread);
    if (!g_channel->connect()) {
        std::fprintf(stderr, "kvd-fuzz: FINDING: the link's channel is not open for the next PC\n");
        std::abort();
    }
    g_channel->feed(std::string_view(reinterpret_cast<const char*>(data), size));
    kvdfuzz::settle(g_thread);
    kvdfuzz::runOn(g_thread, readMessages);
    g_channel->disconnect();
    kvdfuzz::settle(g_thread);
    kvdfuzz::runOn(g_thread, readMessages);
    return 0;
}
