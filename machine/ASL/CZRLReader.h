#pragma once
// Waits for one reply of a known length from the stitch-regulator foot on the UART point
// "uartZrl", with a time-out, and tells the waiting command the outcome: the reply, a time-out or a
// UART error (retried while fewer than the configuration's "ON_STREAM_ERROR_RETRY_COUNTER_MAX"
// came in a row; each error is reported to the exception manager). Every operation only posts an
// event; the work is done when the event is handled. States: Reader (idle, reading) and
// terminationPrepared.
// Thread: the stitch regulator's (onUartError and the data notice from any thread). Owned by the
// main statechart.
#include "framework/statecharts/FwReactive.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "machine/ASL/AslEvents.h"
#include "messaging/MSGI/CMsgTimer.h"

#include <array>
#include <cstdint>

namespace IOPI {
class IStreamReader;
class IUartDevice;
} // namespace IOPI

namespace ASL {

class CAslConfigurations;
class IZRLReaderCB;

class CZRLReader : public FwReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum class State { idle, reading, terminationPrepared };
    static constexpr std::uint32_t kDefaultTimeoutMs = 100;

    // A null thread is a fatal error. Build it on the thread it is bound to: its timer runs there.
    CZRLReader(FwThread* thread, bool active = false);
    ~CZRLReader() override;

    // Supplies the stream-error retry limit; without one the limit is 2.
    void setConfiguration(const CAslConfigurations* configuration) { m_configuration = configuration; }
    // Finds "uartZrl", its UART and its stream reader; true only when all three are there.
    bool connect();
    // Starts the stream reader.
    bool open();
    // The stream reader's read position.
    std::int32_t getPos();
    // Asks for exactly length reply bytes into buffer (valid until the read ends); the callback
    // then gets exactly one of onStreamReceived, onReaderTimeout or onStreamError, unless a reset
    // intervenes. A null callback is a fatal error, a read while one is pending too.
    void read(char* buffer, std::uint32_t length, IZRLReaderCB* callback, std::uint32_t timeoutMs = kDefaultTimeoutMs);
    // Posts a reset of the UART, which ends a read in progress without a notice.
    void reset();
    // A UART error: posts the reused event of the code (1 to 5; any other code counts as 0) unless
    // it waits already. Any thread.
    void onUartError(std::int32_t code);
    // The reply is complete: posts the reused evASLOnStreamReceived unless it waits already. Any
    // thread.
    void onDataReceived();
    // The timer's tick: posts evASLTimeElapsed.
    void onTimeout(MSGI::CMsgTimer* message) override;
    void prepareTerminate(const SYMI::CConfirmationTokenPtr& token);
    bool startBehavior(const SYMI::CConfirmationTokenPtr& token);
    using FwReactive::startBehavior;

    State getState() const { return m_state; }
    std::uint16_t getErrorCount() const { return m_errorCount; }
    IOPI::IUartDevice* getUartDevice() const { return m_uartDevice; }

    std::int32_t consumeEvent(FwEvent* event) override;
    std::int32_t dispatchToRoot(std::int32_t eventId) override;

    // The name of a UART error code in the error text.
    static const char* getErrorName(std::int32_t code);

private:
    void enterReading();
    void leaveReading();
    void onStreamRead();
    void onReadTimeout();
    void doResetUartDevice();
    void onStreamError(std::int32_t code);
    void reportStreamError(std::int32_t code, bool severe);
    std::uint16_t getRetryMax() const;

    std::int32_t m_lastPos = 0;
    evASLOnStreamReceived m_streamReceivedEvent;
    std::array<evASLStreamErrorOccurred, 6> m_streamErrorEvents;
    std::uint16_t m_errorCount = 0;
    const CAslConfigurations* m_configuration = nullptr;
    IZRLReaderCB* m_pendingCallback = nullptr;
    std::uint32_t m_timeoutMs = kDefaultTimeoutMs;
    IOPI::IStreamReader* m_streamReader = nullptr;
    IOPI::IUartDevice* m_uartDevice = nullptr;
    State m_state = State::idle;
};

} // namespace ASL
