#pragma once
// Script command: copies the in-window state of "WindowName" (1 in, 0 out) into the session
// variable "Variable" at the window's next report (at once when the window is watched already)
// and succeeds; with "UpdatePermanently" the variable follows every later report until the
// script ends. An unknown window fails it. Thread: the session's. Owned by its script.
#include "commands/CMDI/core/ICmd.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

#include <memory>
#include <string>

namespace UMSI {

class CCmdUMSWindowStateToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSWindowStateToVariable";
    static void registerClass();

    class CPositionWindowReachedReceiver : public CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
    public:
        explicit CPositionWindowReachedReceiver(CCmdUMSWindowStateToVariable& command) : m_command(command) {}
        void onMsgUMSPositionWindowReached(CMsgUMSPositionWindowReached* message) override;

    private:
        CCmdUMSWindowStateToVariable& m_command;
    };

    CCmdUMSWindowStateToVariable();
    // The receiver goes with the command, leaving its window.
    ~CCmdUMSWindowStateToVariable() override;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTerminate() override;

private:
    void onReport(bool inWindow);

    std::string m_windowName;
    std::string m_variable;
    bool m_updatePermanently = false;
    std::unique_ptr<CPositionWindowReachedReceiver> m_receiver;
};

} // namespace UMSI
