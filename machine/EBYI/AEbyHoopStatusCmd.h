#pragma once
// The base of the embroidery module's script commands that wait for the module's answer, the
// next hoop status: a run lists the command's receiver at the hoop-status channel, sends the
// command's request and, where the command has one, starts its time-out; the first hoop status
// that arrives while the command runs takes the receiver off the channel and ends the command by
// the command's rule. Hoop statuses while the command does not run are ignored; prepare and the
// time-out take the receiver off as well.
// Thread: as every command; the receiver is made on the session's thread at the first run (see
// NOTE 1 in the .cpp) and the hoop statuses arrive there. Owned by the script that holds it.
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/messages/CWaitingReceiver.h"

#include <cstdint>

namespace EBYI {

class CMsgEBYHoopStatus;

class AEbyHoopStatusCmd : public CMDI::ICmd {
public:
    ~AEbyHoopStatusCmd() override;

    // A hoop status arrived (from the receiver, on the session's thread).
    void onMsgEBYHoopStatus(CMsgEBYHoopStatus* message);

protected:
    // A time-out of 0 waits without limit.
    explicit AEbyHoopStatusCmd(std::int32_t timeoutMs);

    void doExecute() override;
    void onPrepare() override;
    // Fails the command.
    void onTimeout() override;

    // Before anything is listed or sent: false when the command has ended itself (at once,
    // without a request). By default true.
    virtual bool beginRun() { return true; }
    // Sends the command's request to the module.
    virtual void sendRequest() = 0;
    // Whether the answer makes the run successful.
    virtual bool isSuccess(const CMsgEBYHoopStatus& status) const = 0;

private:
    class CReceiver;

    const std::int32_t m_timeoutMs;
    CMDI::CWaitingReceiver<CReceiver> m_receiver;
};

} // namespace EBYI
