#pragma once
// Succeeds when the main drive's start refusal is "Set" (true: refused), at once or when the
// refusal reaches the drive. "TimeoutMs" 0 fails at once when it differs, a positive time bounds
// the wait, a negative one waits without limit.
// Thread: as every command; the receiver is made on the session's thread at the first wait.
#include "commands/CMDI/core/ICmd.h"
#include "drives/UMSI/CMsgUMSDisableStart.h"

#include <cstdint>
#include <memory>

namespace UMSI {

class CCmdUMSCheckDriveDisable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSCheckDriveDisable";
    static void registerClass();

    CCmdUMSCheckDriveDisable();
    ~CCmdUMSCheckDriveDisable() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "Set": bool.
    void serialize(SERI::ISerContext& context) override;

    // Hands the refusals and withdrawals that reach the drive to the command.
    class CRefusalReceiver : public CMsgUMSDisableStart::CMsgUMSDisableStartReceiver {
    public:
        explicit CRefusalReceiver(CCmdUMSCheckDriveDisable& command) : m_command(command) {}
        void onMsgUMSDisableStart(CMsgUMSDisableStart* message) override;

    private:
        CCmdUMSCheckDriveDisable& m_command;
    };

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    void onRefusal(bool set);

    std::int32_t m_timeoutMs = 0;
    bool m_set = false;
    std::unique_ptr<CRefusalReceiver> m_receiver;
};

} // namespace UMSI
