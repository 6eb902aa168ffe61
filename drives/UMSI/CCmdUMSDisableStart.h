#pragma once
// Refuses ("Disable" true) or allows again (false) the main drive's start on behalf of the running
// script: every command of one session sends through the session's one context, so the session
// counts as one refusal however often it disables, and its "Disable" false withdraws it. A refusal
// stays in force after the session ends. With true it waits (without limit) for the drive's answer
// and fails when a move was under way; with false it succeeds at once.
// Thread: as every command; the answer receiver is made on the session's thread at the first run.
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdContext.h"
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/UMSI/CMsgUMSDisableStartResult.h"

#include <cstdint>
#include <memory>

namespace UMSI {

class CCmdUMSDisableStart : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSDisableStart";
    static void registerClass();

    // The session's voice in the start refusal: one holder for the whole session.
    class CUMSDisableStartContext : public CMDI::ICmdContext, public CMsgUMSDisableStart::CMsgUMSDisableStartSender {
    public:
        // The message's serial number.
        std::uint32_t sendDisableStart(bool disable) { return send(disable); }
    };

    CCmdUMSDisableStart();
    ~CCmdUMSDisableStart() override;

    const char* getName() const override { return kClassName; }
    // "Disable": bool.
    void serialize(SERI::ISerContext& context) override;

    // Hands the drive's answers to the command.
    class CResultReceiver : public CMsgUMSDisableStartResult::CMsgUMSDisableStartResultReceiver {
    public:
        explicit CResultReceiver(CCmdUMSDisableStart& command) : m_command(command) {}
        void onMsgUMSDisableStartResult(CMsgUMSDisableStartResult* message) override;

    private:
        CCmdUMSDisableStart& m_command;
    };

protected:
    void doExecute() override;

private:
    void onAnswer(std::int32_t state, std::int32_t id);

    bool m_disable = false;
    std::int32_t m_requestId = 0;
    std::unique_ptr<CResultReceiver> m_receiver;
};

} // namespace UMSI
