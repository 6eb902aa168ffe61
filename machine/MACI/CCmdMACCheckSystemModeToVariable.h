#pragma once
// Sets the session variable "Variable" to 1 when the mode in force matches the lists "RunMode"
// and "SubMode", else to 0, and succeeds. With "Permanent" every later announced mode sets the
// variable again, also after the command has ended, until it is terminated or destroyed.
// Thread: as every command; the mode receiver is made on the session's thread.
#include "commands/CMDI/core/ICmd.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"

#include <cstdint>
#include <memory>
#include <string>

namespace MACI {

class CCmdMACCheckSystemModeToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdMACCheckSystemModeToVariable";
    static void registerClass();

    CCmdMACCheckSystemModeToVariable();
    ~CCmdMACCheckSystemModeToVariable() override;

    const char* getName() const override { return kClassName; }
    // "RunMode", "SubMode": mode lists; "Variable": string; "Permanent": bool.
    void serialize(SERI::ISerContext& context) override;

    // Hands the announcements to the command.
    class CModeReceiver : public CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
    public:
        // A null command is a programming error (assertion).
        explicit CModeReceiver(CCmdMACCheckSystemModeToVariable* command);
        void onMsgMACSystemModeChanged(CMsgMACSystemModeChanged* message) override;

    private:
        CCmdMACCheckSystemModeToVariable* m_command;
    };

protected:
    void doExecute() override;
    void onTerminate() override;

private:
    void setVariable(std::int32_t runMode, std::int32_t subMode);

    std::string m_runMode;
    std::string m_subMode;
    std::string m_variable;
    bool m_permanent = false;
    std::unique_ptr<CModeReceiver> m_receiver;
};

} // namespace MACI
