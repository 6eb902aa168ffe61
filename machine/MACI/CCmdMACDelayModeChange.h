#pragma once
// Runs its "NestedCommands" and holds back every mode change prepared meanwhile: the change's
// token is kept until the nested commands end (which releases it), refused at once with
// "TimeoutMs" 0, refused after "TimeoutMs" when positive (the nested commands go on), held
// without limit when negative. With "RefuseOnFail" a held change is refused when the nested
// commands fail. Changes prepared while the command does not run pass untouched.
// Thread: as every command; the mode receiver is made on the session's thread at the first run.
#include "machine/MACI/AModeChangeHookCmd.h"

#include <cstdint>
#include <memory>

namespace MACI {

class CCmdMACDelayModeChange : public AModeChangeHookCmd {
public:
    static constexpr const char* kClassName = "CCmdMACDelayModeChange";
    static void registerClass();

    CCmdMACDelayModeChange();
    ~CCmdMACDelayModeChange() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "RefuseOnFail": bool, default false; "NestedCommands": a nested command.
    void serialize(SERI::ISerContext& context) override;

    // The nested command's outcome.
    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    void doExecute() override;
    void onTimeout() override;
    // Terminates the nested command and releases a held change.
    void onTerminate() override;
    std::vector<CMDI::ICmd*> getNestedCommands() const override;
    void onPrepareModeChange(std::int32_t runMode, std::int32_t subMode, SYMI::CConfirmationTokenPtr token) override;

private:
    std::int32_t m_timeoutMs = 0;
    bool m_refuseOnFail = false;
    std::unique_ptr<CMDI::ICmd> m_nested;
};

} // namespace MACI
