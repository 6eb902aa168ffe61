#pragma once
// The window context of a script session: the windows the script watches together. Its receiver
// is registered for every window a CCmdUMSContextWindowRegister added; each report of any of them
// goes to its one callback, the command that set it last (the window's name is not passed on).
// Thread: the session's (made there by the first command that needs it). Owned by the session.
#include "commands/CMDI/core/ICmdContext.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

#include <string>

namespace UMSI {

class IUMSCmdWindowContextCB;

class CUMSCmdWindowContext : public CMDI::ICmdContext,
                             public CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    CUMSCmdWindowContext() = default;
    // Lets its callback go; its receiver leaves every window.
    ~CUMSCmdWindowContext() override;

    // Watches the window (without a minimum time) or stops watching it.
    void registerWindow(const std::string& windowName, bool add);
    // Replaces the callback (null: none).
    void setCallback(IUMSCmdWindowContextCB* callback);

    void onMsgUMSPositionWindowReached(CMsgUMSPositionWindowReached* message) override;

private:
    IUMSCmdWindowContextCB* m_callback = nullptr;
};

} // namespace UMSI
