#pragma once
// Waits for the preparation of a change into a mode that matches the lists "RunMode" and
// "SubMode" (out of them with "NotSystemMode"), holds that change and runs its "NestedCommands":
// their success releases the change, their failure refuses it; either way the command ends with
// their result. Other changes pass untouched. "TimeoutMs" limits the wait for a matching change
// (0 fails at once, negative waits without limit); once the nested commands run, it no longer
// counts. The mode receiver lives from the run's start to its end or termination.
// Thread: as every command; the mode receiver is made on the session's thread.
#include "machine/MACI/AModeChangeHookCmd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace MACI {

class CCmdMACPrepareModeChange : public AModeChangeHookCmd {
public:
    static constexpr const char* kClassName = "CCmdMACPrepareModeChange";
    static void registerClass();

    CCmdMACPrepareModeChange();
    ~CCmdMACPrepareModeChange() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "RunMode", "SubMode": mode lists; "NotSystemMode": bool; "NestedCommands":
    // a nested command.
    void serialize(SERI::ISerContext& context) override;

    // The nested command's outcome.
    void onCmdSuccessful() override;
    void onCmdFailed() override;

    // Whether a change into the mode is one to hold.
    bool matches(std::int32_t runMode, std::int32_t subMode) const;

protected:
    void doExecute() override;
    void onTimeout() override;
    // Terminates the nested command, releases a held change and stops listening (see NOTE 1 in
    // the .cpp).
    void onTerminate() override;
    std::vector<CMDI::ICmd*> getNestedCommands() const override;
    void onPrepareModeChange(std::int32_t runMode, std::int32_t subMode, SYMI::CConfirmationTokenPtr token) override;

private:
    void nestedEnded();

    std::int32_t m_timeoutMs = 0;
    std::string m_runMode;
    std::string m_subMode;
    bool m_notSystemMode = false;
    std::unique_ptr<CMDI::ICmd> m_nested;
    // Set while the nested command runs for a held change.
    bool m_holding = false;
};

} // namespace MACI
