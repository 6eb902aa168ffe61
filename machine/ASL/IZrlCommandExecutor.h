#pragma once
// What a foot command reports to the runner that executes it. Thread: the stitch regulator's.

namespace ASL {

class CZrlCommand;
class IZRLFootCB;

class IZrlCommandExecutor {
public:
    virtual ~IZrlCommandExecutor() = default;

    // The command has finished; the runner takes its next queued command.
    virtual void onCommandExecuted(CZrlCommand* command) = 0;
    // The runner executes the same command again for the same requester (retries and repeated
    // readings).
    virtual void onCommandFailed(CZrlCommand* command, IZRLFootCB* requester) = 0;
    // The same, after a time-out.
    virtual void onCommandTimeout(CZrlCommand* command, IZRLFootCB* requester) = 0;

protected:
    IZrlCommandExecutor() = default;
    IZrlCommandExecutor(const IZrlCommandExecutor&) = default;
    IZrlCommandExecutor& operator=(const IZrlCommandExecutor&) = default;
};

} // namespace ASL
