#pragma once
// The base of the script commands that take part in the main drive's start permission while
// nested commands run: the command's voice (a receiver of the start requests, made on the
// session's thread when it first joins), joined and left, and its one answer to a start.
// Thread: as every command. Package-internal: only the start-control commands derive from it.
#include "commands/CMDI/core/ICmdParent.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"

#include <memory>

namespace UMSI {

class AStartVoiceCmd : public CMDI::ICmdParent {
public:
    // Leaves the start permission.
    ~AStartVoiceCmd() override;

    // Hands the start requests to the command.
    class CStartReceiver : public CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver {
    public:
        explicit CStartReceiver(AStartVoiceCmd& command) : m_command(command) {}
        void onMsgUMSImmediatelyBeforeStart(CMsgUMSImmediatelyBeforeStart* message) override;

    private:
        AStartVoiceCmd& m_command;
    };

protected:
    AStartVoiceCmd();

    // The drive asks whether it may start; the command's entry waits for its answer.
    virtual void onStartRequest() = 0;
    // Joins the start permission; joining again changes nothing.
    void joinStartPermission();
    // Answers the start (only while the command has a voice) and leaves the start permission.
    void answerAndLeave(bool allowed);
    // Terminates the nested commands and leaves without an answer.
    void onTerminate() override;

private:
    void leave();

    std::unique_ptr<CStartReceiver> m_receiver;
    bool m_active = false;
};

} // namespace UMSI
