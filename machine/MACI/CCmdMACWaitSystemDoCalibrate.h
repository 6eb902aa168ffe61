#pragma once
// Waits for the calibrate ("PostCalibrate" false) or the post-calibrate phase (true) and keeps it
// open until its script session ends: the phase's token goes into the session's calibrate context,
// which the session's end releases and a failed session refuses. Messages of the other phase, and
// those that come while the command does not run, are ignored. Thread: as every command; its
// receiver is made on the session's thread at the first run (see NOTE 1 in the .cpp).
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdContext.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "machine/MACI/CMsgMACSystemDoCalibrate.h"

#include <memory>

namespace MACI {

class CCmdMACWaitSystemDoCalibrate : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdMACWaitSystemDoCalibrate";
    static void registerClass();

    // The phase held by one script session: at most one per session.
    class CCalibrateContext : public CMDI::ICmdContext {
    public:
        // Refuses the held phase.
        void onSessionFailed() override;
        // An earlier token held here is released.
        void hold(SYMI::CConfirmationTokenPtr token) { m_token = std::move(token); }

    private:
        SYMI::CConfirmationTokenPtr m_token;
    };

    const char* getName() const override { return kClassName; }
    // "PostCalibrate": bool.
    void serialize(SERI::ISerContext& context) override;

    CCmdMACWaitSystemDoCalibrate();
    ~CCmdMACWaitSystemDoCalibrate() override;

    // Hands the phase messages to the command.
    class CPhaseReceiver : public CMsgMACSystemDoCalibrate::CMsgMACSystemDoCalibrateReceiver {
    public:
        explicit CPhaseReceiver(CCmdMACWaitSystemDoCalibrate& command) : m_command(command) {}
        void onMsgMACSystemDoCalibrate(CMsgMACSystemDoCalibrate* message) override;

    private:
        CCmdMACWaitSystemDoCalibrate& m_command;
    };

protected:
    // Waits.
    void doExecute() override;

private:
    void onPhase(CMsgMACSystemDoCalibrate& message);

    bool m_postCalibrate = false;
    std::unique_ptr<CPhaseReceiver> m_receiver;
};

} // namespace MACI
