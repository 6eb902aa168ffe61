#pragma once
// The emulated serial line "uartPS2" of the packet protocol to an external application. Its far
// end is a loopback TCP port of this host (--ps2-port N, 0 a free port written to
// work/ps2-link.port): the bytes the machine writes go to the connected peer, the peer's bytes
// come to the machine as read. One peer at a time: a second connection waits in the listener's
// backlog until the first one goes. Without the option the line exists and stays silent, so the
// machine's pings go nowhere.
// The peer's bytes are outside input: what does not fit the receive buffer is dropped with a
// Warning, and a peer that does not read loses what does not fit its socket.
// Thread: the machine writes and reads on its own thread; a bridge thread accepts the peer and
// receives its bytes. The reader's state is guarded by its mutex. Owned by the parent's map.
#include "emulator/PFE/CUartOutputPoint.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {
class TcpConnection;
class TcpListener;
} // namespace platform

namespace PFE {

class CPs2LinkOutputPoint : public CUartOutputPoint::CStreamWriter,
                            public CUartOutputPoint,
                            public IOPI::IStreamReader {
public:
    // The most bytes of the peer that wait to be read.
    static constexpr std::uint32_t kReceiveBufferSize = 64 * 1024;

    // Where the bridge listens, chosen by the start-up before the network loads: no port (the
    // default) keeps the line silent; 0 takes a free port. The port file (may be empty) gets
    // the port in use; listening reports it, and a failure to listen gives the reason.
    struct BridgeSettings {
        std::int32_t port = -1;
        std::string portFile;
        std::function<void(std::uint16_t port, const std::string& portFile)> listening;
        std::function<void(std::uint16_t port, const std::string& reason)> failed;
    };
    static void configureBridge(BridgeSettings settings);

    CPs2LinkOutputPoint();
    // Ends the bridge: the listener and the peer are shut down and the thread joined.
    ~CPs2LinkOutputPoint() override;

    // CExpression.
    const char* getName() const override { return "Ps2LinkOutputPoint"; }
    // Registers the point and starts the bridge when a port is configured.
    bool registerPoints() override;

    // The line: the own reader, and close forgets the peer's buffered bytes and a pending read.
    IOPI::IStreamReader* getStreamReader() override { return this; }
    bool close() override;

    // IStreamReader: what is buffered completes the read at once; otherwise it waits until the
    // peer has sent enough.
    int getAvailable() override { return 0; }
    bool start() override { return true; }
    std::uint32_t read(char* buffer, std::uint32_t length) override;
    void reservedSetting(int, int) override {}

    // CStreamWriter: the written bytes go to the peer when one is connected.
    void onWritten(std::uint32_t length) override;

    // Bytes from the far end (the bridge thread, or a test).
    void putBytes(const char* data, std::uint32_t length);
    // The port the bridge listens on, 0 while it does not.
    std::uint16_t getBridgePort() const { return m_bridgePort.load(); }
    bool isPeerConnected();

private:
    void startBridge(const BridgeSettings& settings);
    void runBridge();
    bool writePortFile(const std::string& portFile, std::uint16_t port);

    std::mutex m_mutex;
    std::string m_buffer;
    char* m_target = nullptr;
    std::uint32_t m_length = 0;
    bool m_overflowTraced = false;
    std::shared_ptr<platform::TcpListener> m_listener;
    std::shared_ptr<platform::TcpConnection> m_peer;
    std::thread m_bridge;
    std::atomic<bool> m_ending{false};
    std::atomic<std::uint16_t> m_bridgePort{0};
};

} // namespace PFE
