#pragma once
// Runs foot commands one at a time: users queue a command with the requester that wants its
// answer, up to 16 wait in order in a ring, the next starts only when the running one reported
// done, and a command that asks for a retry is executed again. The runner owns neither the
// commands nor the requesters. States: working (idle, executing) and terminationPrepared.
// A report is taken only from the running command, so a cancelled command that still reports
// after the next one started cannot end that one (see NOTE 1 in the .cpp).
// Thread: the stitch regulator's; execute and deleteLastCommands only post and may be called
// from its statecharts. Owned by the main statechart.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "machine/ASL/IZrlCommandExecutor.h"

#include <array>
#include <cstdint>

namespace ASL {

class CZrlCommand;
class IZRLFootCB;

class CCommandRunner : public FwReactive, public IZrlCommandExecutor {
public:
    enum class State { idle, executing, terminationPrepared };
    static constexpr std::uint16_t kSlots = 16;

    // A null thread is a fatal error.
    explicit CCommandRunner(FwThread* thread);

    // Queues the command for the requester (when the posted event is handled). Queueing into a
    // full ring is a fatal error.
    void execute(CZrlCommand* command, IZRLFootCB* requester);
    // Drops the commands that have not started; the running one is not stopped, but the runner
    // is idle at once.
    void deleteLastCommands();

    // IZrlCommandExecutor, called by the running command.
    void onCommandExecuted(CZrlCommand* command) override;
    void onCommandFailed(CZrlCommand* command, IZRLFootCB* requester) override;
    void onCommandTimeout(CZrlCommand* command, IZRLFootCB* requester) override;

    // Starts the statechart; a failed start is reported on the token.
    bool startBehavior(const SYMI::CConfirmationTokenPtr& token);
    using FwReactive::startBehavior;
    // The step completes when the posted event is freed.
    void prepareTerminate(const SYMI::CConfirmationTokenPtr& token);

    State getState() const { return m_state; }
    CZrlCommand* getRunningCommand() const { return m_running; }

    void enterRootDefault() override;
    std::int32_t dispatchToRoot(std::int32_t eventId) override;

private:
    void clearQueue();
    void enqueue(CZrlCommand* command, IZRLFootCB* requester);
    void enterIdle();
    void executeNext();
    void start(CZrlCommand* command, IZRLFootCB* requester);
    std::int32_t dispatchIdle(std::int32_t eventId);
    std::int32_t dispatchExecuting(std::int32_t eventId);
    // A retry of the running command, from a failed or time-out report; a report of another
    // command is not consumed.
    template <class Event>
    std::int32_t runAgain(const Event& event);

    std::array<CZrlCommand*, kSlots> m_commands{};
    std::array<IZRLFootCB*, kSlots> m_requesters{};
    std::uint16_t m_writePos = 0;
    std::uint16_t m_readPos = 0;
    bool m_executePending = false;
    CZrlCommand* m_running = nullptr;
    State m_state = State::idle;
};

} // namespace ASL
