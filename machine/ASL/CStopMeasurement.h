#pragma once
// Stops the foot's measurement: "J" after a reset of the reader, answered with an acknowledgement
// or the mode letter. 'p' means the foot has reset into its bootloader, which is traced as an
// Error; the command is done all the same. It evaluates its reply as an event of its own
// statechart (working, terminationPrepared), so that the reply is judged after what the thread
// has queued before it.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CStopMeasurement : public FwReactive, public CZrlCommand {
public:
    enum class State { working, terminationPrepared };

    // A null thread is a fatal error.
    CStopMeasurement(CZRLReader* reader, CZRLWriter* writer, FwThread* thread);

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    // Posts evASLCheckResult; the reply is evaluated when it is handled.
    void onStreamReceived() override;
    void evaluateReply() override;

    void prepareTerminate(const SYMI::CConfirmationTokenPtr& token);
    bool startBehavior(const SYMI::CConfirmationTokenPtr& token);
    using FwReactive::startBehavior;
    State getState() const { return m_state; }

    std::int32_t dispatchToRoot(std::int32_t eventId) override;

private:
    State m_state = State::working;
    std::array<char, 1> m_reply{};
};

} // namespace ASL
