#pragma once
// The base of the script commands that hold the machine controller's prepare-mode-change phase
// while nested commands run: the receiver of the prepared changes (made on the session's thread
// when the command first listens) and the held change's token, which the command releases (the
// change goes on) or refuses (the phase fails). A token still held when the command goes is
// released. A change built from outside input has no token: holding or refusing it does nothing.
// Thread: as every command.
#include "commands/CMDI/core/ICmdParent.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "machine/MACI/CMsgMACPrepareModeChange.h"

#include <cstdint>
#include <memory>

namespace MACI {

class AModeChangeHookCmd : public CMDI::ICmdParent {
public:
    ~AModeChangeHookCmd() override;

    // Hands the prepared changes to the command with a counted copy of their token.
    class CModeReceiver : public CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeReceiver {
    public:
        // A null command is a programming error (assertion).
        explicit CModeReceiver(AModeChangeHookCmd* command);
        void onMsgMACPrepareModeChange(CMsgMACPrepareModeChange* message) override;

    private:
        AModeChangeHookCmd* m_command;
    };

protected:
    AModeChangeHookCmd();

    // A change into the mode is being prepared; the token confirms it when the last copy goes.
    virtual void onPrepareModeChange(std::int32_t runMode, std::int32_t subMode, SYMI::CConfirmationTokenPtr token) = 0;

    void listen();
    void stopListening();
    // Holds the change, releasing one held before.
    void hold(SYMI::CConfirmationTokenPtr token) { m_token = std::move(token); }
    bool isHolding() const { return !m_token.isNull(); }
    // The held change goes on.
    void releaseHeld() { m_token = nullptr; }
    // The held change is refused.
    void refuseHeld();
    static void refuse(const SYMI::CConfirmationTokenPtr& token);

private:
    std::unique_ptr<CModeReceiver> m_receiver;
    SYMI::CConfirmationTokenPtr m_token;
};

} // namespace MACI
