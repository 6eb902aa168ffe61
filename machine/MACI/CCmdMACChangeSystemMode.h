#pragma once
// Changes the machine's mode to "RunMode", "SubMode" (a name each; empty or "*" keeps the part in
// force) and succeeds once the mode controller announces it; at once when it is in force. A
// refusal is asked again every 200 ms, at most nine more times: the tenth expiry fails. An
// invalid name fails. Thread: as every command; the mode receiver is made on the session's thread
// at the first request.
#include "commands/CMDI/core/ICmd.h"
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "machine/MACI/CMsgMACRequestedSystemModeNotSet.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"

#include <cstdint>
#include <memory>
#include <string>

namespace MACI {

class CCmdMACChangeSystemMode : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdMACChangeSystemMode";
    static constexpr std::int32_t kRetryMs = 200;
    static constexpr std::int32_t kMaxRetries = 10;
    static void registerClass();

    CCmdMACChangeSystemMode();
    ~CCmdMACChangeSystemMode() override;

    const char* getName() const override { return kClassName; }
    // "RunMode", "SubMode": strings.
    void serialize(SERI::ISerContext& context) override;

    // Hands the mode controller's answers to the command.
    class CModeReceiver : public CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetReceiver,
                          public CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
    public:
        // A null command is a programming error (assertion).
        explicit CModeReceiver(CCmdMACChangeSystemMode* command);
        void onMsgMACRequestedSystemModeNotSet(CMsgMACRequestedSystemModeNotSet* message) override;
        void onMsgMACSystemModeChanged(CMsgMACSystemModeChanged* message) override;

    private:
        CCmdMACChangeSystemMode* m_command;
    };

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    bool resolveTarget(std::int32_t& runMode, std::int32_t& subMode) const;
    void onModeChanged(std::int32_t runMode, std::int32_t subMode);
    void onRefused(std::int32_t runMode, std::int32_t subMode);

    std::string m_runMode;
    std::string m_subMode;
    std::int32_t m_retries = 0;
    CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender m_sender;
    std::unique_ptr<CModeReceiver> m_receiver;
};

} // namespace MACI
