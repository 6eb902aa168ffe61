#pragma once
// The PC link's byte stream: a TCP server on the loopback address that serves one client per
// opening, as the IO point of kind communication channel under its name (it registers itself in
// the IO-point registry for its lifetime). Opening listens; the accepted client is reported
// connected. A receive delivers exactly the bytes asked for and a send takes the whole buffer, or
// the connection ends. Both are served at once on the caller's thread when they can be: a worker
// receives ahead into a bounded ring, from which a receive takes its bytes, and a send goes
// straight to the socket as far as the socket takes it without waiting. Only what has to wait
// runs as blocking socket calls on the two workers (accept and receive on one, send on the
// other), which complete it. When the connection ends, by the peer, by a failed transfer or by
// close, the user hears onDisconnected and the channel is closed until the user opens it again.
// Thread: the user's operations from any thread; the completions run under the channel's lock,
// on the caller's thread when a request is served at once, else on the workers' threads, and call
// the user there (onDisconnected after a local close on the closing thread). Owned by
// CUCSWin32MGR; deleted before the framework ends.
#include "io/IOPI/points/CCommunicationChannelAbstract.h"

#include <cstddef>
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

class CReceiveRing;

class CCommunicationChannelTcpIp : public IOPI::CCommunicationChannelAbstract {
public:
    // The most bytes received ahead of the user's requests; the worker stops receiving while the
    // ring is full, so the peer's sending waits. Large enough that the user, taking the frames of
    // a long message, does not empty it while the worker comes back to a quarter of it free.
    static constexpr std::size_t kReceiveAheadBytes = 1024u * 1024u;
    // The most bytes a user may give one send of pieces ready together: the stream keeps no
    // boundaries between sends. Large enough that a long message goes in a few sends, small
    // enough that one send stays well within what the socket takes at once.
    static constexpr std::uint32_t kSendBatchBytes = 64u * 1024u;

    enum State : int {
        kClosed = 0,              // no listening socket in use
        kListening = 1,           // accept pending
        kConnected = 2,           // client connected, nothing pending
        kReceiving = 3,           // receive pending
        kSending = 4,             // send pending
        kReceivingAndSending = 5, // both pending
    };

    // Told of the openings, besides the traces: the program's first opening comes before the
    // trace controller, which writes the traces to the console, is installed. Called on the
    // opening thread under the channel's lock, so they must not call the channel.
    struct ListenReports {
        // An opening that listens, with the port and the port file written (empty when none was):
        // the first one, and the first after one that could not listen. Not the openings for the
        // next client in between.
        std::function<void(std::uint16_t port, const std::string& portFile)> listening;
        // Each opening that cannot listen, with the port and the host's reason.
        std::function<void(std::uint16_t port, const std::string& reason)> failed;
    };

    // port 0 lets the host choose a free port at the first opening; later openings keep it. Once
    // listening, the channel writes the port number into the host file portFile (none when
    // empty), so that a PC-side program finds it. The IO-point registry must exist.
    CCommunicationChannelTcpIp(const std::string& name, std::uint16_t port, const std::string& portFile = {},
                               ListenReports reports = {});
    // Ends a connection without telling the user, waits until both workers are idle and ends
    // their threads, and leaves the IO-point registry.
    ~CCommunicationChannelTcpIp() override;

    // The port it listens on, or will listen on (0 before the first opening on a chosen port).
    std::uint16_t getPort();
    State getState();
    // The bytes of the connection received ahead and not taken yet, and how often the receiving
    // worker has been set to work since the channel was made (diagnosis and tests).
    std::size_t getBytesAhead();
    std::uint32_t getReceiveAheadRuns();
    // The bytes received ahead while no receive is pending: a receive of at most these is served
    // from the ring at once.
    std::uint32_t getReadyBytes() override;
    std::uint32_t getSendBatchBytes() override { return kSendBatchBytes; }

    class CHelper;

protected:
    // Held by the send worker while it is inside a send from a user's buffer: see NOTE 3 in the
    // .cpp.
    std::mutex m_sendGate;

    void doClose() override;
    void doOpen() override;
    void doReceive(void* buffer, std::uint32_t length) override;
    void doSend(const void* data, std::uint32_t length) override;

private:
    friend class CHelper;

    bool startListening();
    // Whether the port file names the port now (none is asked for: false).
    bool writePortFile(std::uint16_t port);
    void shutDownSockets();
    // Returns when the send worker is not inside a socket call on a user's buffer any more.
    void waitUntilTransfersLeft();
    // Moves received bytes from the ring into the pending receive, and completes it when it is
    // whole. Under the lock.
    void serveReceive();
    // Sets the receiving worker to work when it is idle and a quarter of the ring is free, or a
    // receive waits for bytes. Under the lock.
    void receiveOn();

    // The workers' completions. Each holds the socket it worked on; a socket that is no longer the
    // channel's current one (closed meanwhile) makes the completion stale, and it is dropped.
    void onAccepted(const std::shared_ptr<platform::TcpListener>& listener,
                    const std::shared_ptr<platform::TcpConnection>& connection);
    void onAcceptFailed(const std::shared_ptr<platform::TcpListener>& listener, const std::string& reason);
    // The free space of the ring for the worker's next receive; false, when the worker is to
    // stop: the ring is full or no longer the channel's. Then, with the count the last receive
    // gave (0 or less when the connection ended), whether to receive again.
    bool nextReceiveSpace(const std::shared_ptr<CReceiveRing>& ring, char*& space, std::size_t& room);
    bool onReceived(const std::shared_ptr<CReceiveRing>& ring, std::int32_t count, char*& space, std::size_t& room);
    void onSendCompleted(const std::shared_ptr<platform::TcpConnection>& connection, std::int32_t count);
    void onSendFailed(const std::shared_ptr<platform::TcpConnection>& connection);

    const std::string m_name;
    std::uint16_t m_port;
    const std::string m_portFile;
    const ListenReports m_reports;
    std::uint16_t m_writtenPort = 0;
    // Whether the last report told of listening: the next one to tell is a failure.
    bool m_listeningReported = false;
    std::shared_ptr<platform::TcpConnection> m_connection;
    std::shared_ptr<platform::TcpListener> m_listener;
    // The connection's bytes received ahead, while connected.
    std::shared_ptr<CReceiveRing> m_ring;
    // Whether the receiving worker works on the ring, and whether the peer's stream has ended.
    bool m_receivingAhead = false;
    bool m_receiveEnded = false;
    std::uint32_t m_receiveAheadRuns = 0;
    // The pending receive, and how much of it has arrived.
    char* m_receiveBuffer = nullptr;
    std::uint32_t m_receiveLength = 0;
    std::uint32_t m_receiveDone = 0;

    State m_state = kClosed;
    // The threads end themselves when the destructor asks them to.
    FwThread* m_acceptReceiveThread = nullptr;
    FwThread* m_sendThread = nullptr;
    std::unique_ptr<CHelper> m_acceptReceiveWorker;
    std::unique_ptr<CHelper> m_sendWorker;
};

} // namespace UCSWin32
