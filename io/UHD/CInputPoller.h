#pragma once
// What the digital and the analog input poller share: a small statechart that follows its
// owner's life cycle (initialise, start, stop, deinitialise) and, while it runs, reads an input
// point on every tick of a cyclic message timer and tells the owner when the value has changed.
// It is a serialisable object too, whose settings the owner reads with its own configuration.
// The kind of poller decides how the input is read and what counts as a change.
// Thread: bound to the owner's framework thread, given to the constructor; every operation, event,
// timer tick and callback runs there. Owned by the owner, which deletes it on that thread once it
// is deinitialised.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

class FwThread;

namespace IOPI {
class IIOPoint;
}

namespace UHDI {
class IInputPollerCB;
}

namespace UHD {

class CInputPoller : public FwReactive, public SERI::IComplexType, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    // Only once deinitialised, or when the statechart never started (initialize failed or was
    // never called); deleting a poller in any other state is a fatal error.
    ~CInputPoller() override;

    // Checks the settings and the input point and starts the statechart in Idle. A setting the
    // poller cannot work with (see checkSettings), a failed check of the input or a statechart
    // that does not start reports the failure on the token (with an Error trace for a setting);
    // the poller then stays unstarted. The token confirms the step when its last reference goes.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    // Start and stop polling: each posts its event to the poller (a refused post is a fatal
    // error). Starting reads the input and reports its value at once, whatever it was before.
    void start();
    void stop();
    // Stops polling for good. The step is confirmed once the poller has stopped its timer and
    // closed its input: the posted event holds a reference to the token until its dispatch ends.
    void deinitialize(const SYMI::CConfirmationTokenPtr& token);

    // The last value reported.
    std::int32_t getValue() const { return m_value; }
    std::uint32_t getPollingRate() const { return m_pollingRate; }
    bool isRunning() const { return m_running.isActive(); }
    bool isDeinitialized() const { return m_deinitialized.isActive(); }

    // SERI::IComplexType. The class name hides the receiver thread's name of the same call.
    const char* getName() const override = 0;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // A tick of the polling timer: reads the input and reports a change.
    void onTimeout(MSGI::CMsgTimer* message) override;

protected:
    // A null thread, callback or input is a fatal error. Starts nothing.
    CInputPoller(std::uint32_t pollingRate, UHDI::IInputPollerCB* callback, IOPI::IIOPoint* input, FwThread* thread);

    // Whether the settings allow the poller to work; each one that does not is traced as an
    // Error. Here: PollingRate not 0 and a period the message timers can count.
    virtual bool checkSettings();
    // Reads the input into value; false when it cannot be read.
    virtual bool readInput(std::int32_t& value) = 0;
    // Whether a value read is reported (and kept) in place of the one reported last.
    virtual bool isChange(std::int32_t reported, std::int32_t read) const = 0;

    // Traces an Error of this poller: "<class name>: <text>".
    void traceError(const char* text) const;

    // "PollingRate", the period of the polling timer in milliseconds.
    std::uint32_t m_pollingRate;

private:
    using Leaf = FWK::CLeaf<CInputPoller>;
    using OrState = FWK::COrState<CInputPoller>;

    std::int32_t onWorking(std::int32_t eventId);
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onRunning(std::int32_t eventId);
    void enterRunning();
    void exitRunning();
    // Starts the polling timer unless every timer of the process is taken (Error trace, false).
    bool startPolling();
    // Reads the input; a point that cannot be read while it is polled is a fatal error.
    std::int32_t read();
    void post(FwEvent* event);

    std::int32_t m_value = 0;
    std::uint16_t m_objectId = 0;
    IOPI::IIOPoint* m_input;
    UHDI::IInputPollerCB* m_callback;

    FWK::CRootState m_root;
    OrState m_working;
    Leaf m_idle;
    Leaf m_running;
    Leaf m_deinitialized;
};

} // namespace UHD
