#pragma once
// The packet link over the UART "uartPS2": frames packages out of the device's byte stream and
// sends each as a CMsgQDLPackage from the peer (address 1) to the machine (address 0), sends the
// packages that the machine addresses to the peer one at a time from a pending list, watches the
// peer with pings, and tells the peer's arrival and loss as CMsgQDLAppConnected of "qm".
// The statechart: stopped, then running with disconnected (wait, waitanswer) and connected
// (waitPackage, idle with ping); see the .cpp for the transitions.
// Thread: the manager's; the device callbacks come from the device's thread and only post
// events. Owned by CQDLMGR.
#include "framework/MMU/CRcPtr.h"
#include "framework/statecharts/FwReactive.h"
#include "host_link/QDLI/CMsgQDLAppConnected.h"
#include "host_link/QDLI/CMsgQDLPackage.h"
#include "host_link/QDLI/CQDLPackage.h"
#include "io/IOPI/points/IUartDeviceCB.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class FwThread;
class FwState;

namespace IOPI {
class IStreamReader;
class IStreamWriter;
class IUartDevice;
} // namespace IOPI

namespace TCSI {
class CTraceObservable;
}

namespace QDL {

class CQDLUART_ROOT;
class CQDLUART_stopped;
class CQDLUART_running;
class CQDLUART_disconnected;
class CQDLUART_wait;
class CQDLUART_waitanswer;
class CQDLUART_connected;
class CQDLUART_waitPackage;
class CQDLUART_idle;
class CQDLUART_ping;

class CQDLUART : public FwReactive,
                 public IOPI::IUartDeviceCB,
                 public QDLI::CMsgQDLPackage::CMsgQDLPackageReceiver,
                 public QDLI::CMsgQDLPackage::CMsgQDLPackageSender,
                 public QDLI::CMsgQDLAppConnected::CMsgQDLAppConnectedSender {
public:
    static constexpr std::uint32_t kBufferSize = 20000;
    // The longest payload that two length bytes below 0x80 announce; longer ones come only from a
    // peer that breaks the format and are refused.
    static constexpr std::int32_t kMaxPayloadLength = 16383;
    // The most packages that wait to be sent; a new one beyond makes the oldest waiting ping go.
    static constexpr std::size_t kMaxPending = 16;
    static constexpr const char* kAppName = "qm";

    // Timer periods, ms.
    static constexpr std::int32_t kWaitMs = 1200;
    static constexpr std::int32_t kWaitAnswerMs = 100;
    static constexpr std::int32_t kWaitPackageMs = 2000;
    static constexpr std::int32_t kIdleMs = 3500;
    static constexpr std::int32_t kPingMs = 1000;

    // Bound to the given framework thread (and its receiver to the creating thread, which the
    // manager makes the same); the statechart rests until startBehavior.
    CQDLUART(std::string deviceName, FwThread* thread);
    ~CQDLUART() override;

    using FwReactive::getThread;

    // Binds the UART named at construction (once) and opens it; a missing point or one that is
    // no UART leaves the link without device. A bound device is closed and opened again.
    void openDevice();
    // Posts evQDLStart.
    void start();

    // IOPI::IUartDeviceCB, any thread: each posts its event.
    void onStreamError(int code) override;
    void onDataReceived() override;
    void onDataSent() override;

    // Packages of the machine with destination 1 are queued for the peer.
    void onMsgQDLPackage(QDLI::CMsgQDLPackage* message) override;

    // For tests and the control window, on the link's thread.
    std::string getStateName() const;
    std::size_t getPendingCount() const { return m_pending.size(); }
    std::int32_t getReceiveState() const { return m_receiveState; }
    bool hasDevice() const { return m_device != nullptr; }

private:
    friend class CQDLUART_stopped;
    friend class CQDLUART_running;
    friend class CQDLUART_disconnected;
    friend class CQDLUART_wait;
    friend class CQDLUART_waitanswer;
    friend class CQDLUART_connected;
    friend class CQDLUART_waitPackage;
    friend class CQDLUART_idle;
    friend class CQDLUART_ping;

    // Requests the bytes of the receive state (1 start byte, 2 small header, 3 extended header,
    // 4 payload); nothing without reader.
    void setReceiveState(std::int32_t state);
    void processReceivedData();
    // Delivers the package in the buffers; false when a payload byte is the start byte.
    bool deliverPackage(std::int32_t payloadLength);
    void sendNextPackage();
    void processDataSent();
    // Appends a package to the pending list within its bound; false when it is refused.
    bool appendPending(const MMU::CRcPtr<QDLI::CQDLPackage>& package);
    bool sendPing(bool reset);
    void resetLink();
    void processStreamError(std::int32_t code);
    void postToSelf(FwEvent* event);
    void startTimer(std::int32_t timerId, std::int32_t ms);
    void stopTimer(std::int32_t timerId);
    bool isTimeout(std::int32_t eventId, std::int32_t timerId) const;
    // State handlers and actions.
    std::int32_t onStopped(std::int32_t eventId);
    std::int32_t onRunning(std::int32_t eventId);
    std::int32_t onWait(std::int32_t eventId);
    std::int32_t onWaitAnswer(std::int32_t eventId);
    std::int32_t onWaitPackage(std::int32_t eventId);
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onPing(std::int32_t eventId);
    void enterDisconnected();
    void enterConnected();
    void enterWait();
    void exitWait();
    void enterWaitAnswer();
    void exitWaitAnswer();
    void enterWaitPackage();
    void exitWaitPackage();
    void enterIdle();
    void exitIdle();
    void enterPing();
    void exitPing();

    std::string m_deviceName;
    std::deque<MMU::CRcPtr<QDLI::CQDLPackage>> m_pending;
    std::vector<char> m_payload;
    std::vector<char> m_header;
    std::vector<char> m_sendBuffer;
    std::int32_t m_receiveState = 0;
    IOPI::IUartDevice* m_device = nullptr;
    IOPI::IStreamReader* m_reader = nullptr;
    IOPI::IStreamWriter* m_writer = nullptr;

    std::unique_ptr<CQDLUART_ROOT> m_root;
    std::unique_ptr<CQDLUART_stopped> m_stopped;
    std::unique_ptr<CQDLUART_running> m_running;
    std::unique_ptr<CQDLUART_disconnected> m_disconnected;
    std::unique_ptr<CQDLUART_wait> m_wait;
    std::unique_ptr<CQDLUART_waitanswer> m_waitanswer;
    std::unique_ptr<CQDLUART_connected> m_connected;
    std::unique_ptr<CQDLUART_waitPackage> m_waitPackage;
    std::unique_ptr<CQDLUART_idle> m_idle;
    std::unique_ptr<CQDLUART_ping> m_ping;
};

} // namespace QDL
