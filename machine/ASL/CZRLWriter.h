#pragma once
// Sends one frame at a time to the stitch-regulator foot over the UART point "uartZrl" and tells
// the sending command when the UART reports it out. Every operation only posts an event; the work
// is done when the event is handled. States: Writer (idle, writing) and terminationPrepared.
// Thread: the stitch regulator's (onStreamSent from any thread). Owned by the main statechart.
#include "framework/statecharts/FwReactive.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "machine/ASL/AslEvents.h"

#include <cstdint>

namespace IOPI {
class IStreamWriter;
class IUartDevice;
} // namespace IOPI

namespace ASL {

class IZRLWriterCB;

class CZRLWriter : public FwReactive {
public:
    enum class State { idle, writing, terminationPrepared };

    // A null thread is a fatal error.
    explicit CZRLWriter(FwThread* thread);
    ~CZRLWriter() override;

    // Finds "uartZrl", its UART and its stream writer; true only when all three are there.
    bool connect();
    // Starts the stream writer.
    bool open();
    // Sends length bytes of buffer, which must stay valid until the frame is out; then calls the
    // callback's onWritten. A null callback or a frame while another is pending is a fatal error.
    void write(const char* buffer, std::uint32_t length, IZRLWriterCB* callback);
    // The frame is out: posts the reused evASLOnStreamSent unless it waits already. Any thread;
    // a command that gives up on its reply calls it to free the writer.
    void onStreamSent();
    // Posts evASLDoPrepareTerminate with the token; the step completes when it is handled.
    void prepareTerminate(const SYMI::CConfirmationTokenPtr& token);
    // Starts the statechart; a failed start is reported on the token.
    bool startBehavior(const SYMI::CConfirmationTokenPtr& token);
    using FwReactive::startBehavior;

    State getState() const { return m_state; }
    IOPI::IUartDevice* getUartDevice() const { return m_uartDevice; }

    std::int32_t consumeEvent(FwEvent* event) override;
    std::int32_t dispatchToRoot(std::int32_t eventId) override;

private:
    IOPI::IUartDevice* m_uartDevice = nullptr;
    IOPI::IStreamWriter* m_streamWriter = nullptr;
    IZRLWriterCB* m_pendingCallback = nullptr;
    evASLOnStreamSent m_streamSentEvent;
    State m_state = State::idle;
};

// Posts the event to the reactive; a refused post is a fatal error.
void postOrAssert(FwReactive& reactive, FwEvent* event);
// The start of a statechart as a life-cycle step: a start that failed is reported on the token,
// when there is one. Returns started.
bool reportStart(bool started, const SYMI::CConfirmationTokenPtr& token);

} // namespace ASL
