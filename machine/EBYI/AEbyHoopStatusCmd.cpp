#include "machine/EBYI/AEbyHoopStatusCmd.h"

#include "machine/EBYI/CMsgEBYHoopStatus.h"

namespace EBYI {

// Listed at the hoop-status channel while the command waits; bound to the thread that makes it.
class AEbyHoopStatusCmd::CReceiver : public CMsgEBYHoopStatus::CMsgEBYHoopStatusReceiver {
public:
    explicit CReceiver(AEbyHoopStatusCmd& command) : m_command(command) {}
    void onMsgEBYHoopStatus(CMsgEBYHoopStatus* message) override { m_command.onMsgEBYHoopStatus(message); }

private:
    AEbyHoopStatusCmd& m_command;
};

AEbyHoopStatusCmd::AEbyHoopStatusCmd(std::int32_t timeoutMs) : m_timeoutMs(timeoutMs) {}

AEbyHoopStatusCmd::~AEbyHoopStatusCmd() = default;

void AEbyHoopStatusCmd::doExecute()
{
    if (!beginRun()) {
        return;
    }
    m_receiver.listen(*this);
    sendRequest();
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void AEbyHoopStatusCmd::onPrepare()
{
    m_receiver.stop();
}

void AEbyHoopStatusCmd::onTimeout()
{
    m_receiver.stop();
    notifyFailed();
}

void AEbyHoopStatusCmd::onMsgEBYHoopStatus(CMsgEBYHoopStatus* message)
{
    if (!isRunning()) {
        return;
    }
    // Only the first answer after the request counts.
    m_receiver.stop();
    if (isSuccess(*message)) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace EBYI

// NOTE 1: a receiver belongs to the thread that makes it. Commands are made by the command factory
// on whatever thread reads the script (a test, a tool, the PC link's reader), which need not be a
// framework thread, so the receiver is made at the first run, on the session's thread, and listed
// only while the command waits. Hoop statuses that come while the command does not run are ignored
// either way.
