#pragma once
// The PC link's byte stream: a TCP server on the loopback address that serves one client per
// opening, as the IO point of kind communication channel under its name (it registers itself in
// the IO-point registry for its lifetime). Opening listens; the accepted client is reported
// connected; receive and send requests run as blocking socket calls on two workers of their own
// (accept and receive on one, send on the other); a receive delivers exactly the bytes asked for
// and a send takes the whole buffer, or the connection ends. When the connection ends, by the
// peer, by a failed transfer or by close, the user hears onDisconnected and the channel is closed
// until the user opens it again.
// Thread: the user's operations from any thread; the completions run on the workers' threads
// under the channel's lock and call the user there (onDisconnected after a local close on the
// closing thread). Owned by CUCSWin32MGR; deleted before the framework ends.
#include "io/IOPI/CCommunicationChannelAbstract.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class FwThread;

namespace platform {
class TcpConnection;
class TcpListener;
}

namespace UCSWin32 {

class CCommunicationChannelTcpIp : public IOPI::CCommunicationChannelAbstract {
public:
    enum State : int {
        kClosed = 0,              // no listening socket in use
        kListening = 1,           // accept pending
        kConnected = 2,           // client connected, nothing pending
        kReceiving = 3,           // receive pending
        kSending = 4,             // send pending
        kReceivingAndSending = 5, // both pending
    };

    // Told of an opening that cannot listen, with the port and the host's reason, besides the
    // Error trace: the program's first opening comes before the trace controller, which writes
    // the traces to the console, is installed. Called on the opening thread under the channel's
    // lock, so it must not call the channel.
    using ListenFailureReport = std::function<void(std::uint16_t port, const std::string& reason)>;

    // port 0 lets the host choose a free port at the first opening; later openings keep it. Once
    // listening, the channel writes the port number into the host file portFile (none when
    // empty), so that a PC-side program finds it. The IO-point registry must exist.
    CCommunicationChannelTcpIp(const std::string& name, std::uint16_t port, const std::string& portFile = {},
                               ListenFailureReport reportListenFailure = {});
    // Ends a connection without telling the user, waits until both workers are idle and ends
    // their threads, and leaves the IO-point registry.
    ~CCommunicationChannelTcpIp() override;

    // The port it listens on, or will listen on (0 before the first opening on a chosen port).
    std::uint16_t getPort();
    State getState();

    class CHelper;

protected:
    // Held by a worker while it is inside a receive or send on a user's buffer: see NOTE 3 in
    // the .cpp.
    std::mutex m_receiveGate;
    std::mutex m_sendGate;

    void doClose() override;
    void doOpen() override;
    void doReceive(void* buffer, std::uint32_t length) override;
    void doSend(const void* data, std::uint32_t length) override;

private:
    friend class CHelper;

    bool startListening();
    void writePortFile(std::uint16_t port);
    void shutDownSockets();
    // Returns when neither worker is inside a socket call on a user's buffer any more.
    void waitUntilTransfersLeft();

    // The workers' completions. Each holds the socket it worked on; a socket that is no longer the
    // channel's current one (closed meanwhile) makes the completion stale, and it is dropped.
    void onAccepted(const std::shared_ptr<platform::TcpListener>& listener,
                    const std::shared_ptr<platform::TcpConnection>& connection);
    void onAcceptFailed(const std::shared_ptr<platform::TcpListener>& listener, const std::string& reason);
    void onReceiveCompleted(const std::shared_ptr<platform::TcpConnection>& connection, std::int32_t count);
    void onReceiveFailed(const std::shared_ptr<platform::TcpConnection>& connection);
    void onSendCompleted(const std::shared_ptr<platform::TcpConnection>& connection, std::int32_t count);
    void onSendFailed(const std::shared_ptr<platform::TcpConnection>& connection);

    const std::string m_name;
    std::uint16_t m_port;
    const std::string m_portFile;
    const ListenFailureReport m_reportListenFailure;
    std::uint16_t m_writtenPort = 0;
    std::shared_ptr<platform::TcpConnection> m_connection;
    std::shared_ptr<platform::TcpListener> m_listener;

    State m_state = kClosed;
    // The threads end themselves when the destructor asks them to.
    FwThread* m_acceptReceiveThread = nullptr;
    FwThread* m_sendThread = nullptr;
    std::unique_ptr<CHelper> m_acceptReceiveWorker;
    std::unique_ptr<CHelper> m_sendWorker;
};

} // namespace UCSWin32
