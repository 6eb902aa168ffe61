#pragma once
// Chooses the mode in which the machine starts, when the system manager asks the mode master for
// it. In order it asks the update controller, the production test, the two start-up keys, the
// autorun file of the memory stick, shows the welcome screen, and finally looks at the attached
// hardware (stitch-regulator foot, embroidery module); the choice goes to the mode controller as the
// initial mode. Thread: the machine controller's; the preferred-mode answers may come from other
// threads and only post events. Owned by the machine-controller manager, which drops it in the
// start phase unless it waits for the end of the touch-screen calibration.
#include "commands/SRCI/IPTCPreferredModeCB.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "host_link/AUCI/IAUCPreferredModeCB.h"
#include "messaging/TCSI/CObservableReactive.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <atomic>
#include <cstdint>
#include <memory>

class FwThread;

namespace PARI {
class CRwParamSet;
}
namespace VFM {
class CKeyCodeHandler;
}

namespace MAC {

class CModeController;
class CStartupKeyState;
class CStartupModeInvestigatorStates;

class CStartupModeInvestigator : public SRCI::IPTCPreferredModeCB,
                                 public TCSI::CObservableReactive,
                                 public AUCI::IAUCPreferredModeCB,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr std::int32_t kWelcomeDelayMs = 800;
    static constexpr std::int32_t kDebugWelcomeDelayMs = 10000;
    static constexpr std::int32_t kWelcomeTimeoutId = 1;

    // The parameter set is the machine controller's "MAC" set (borrowed). A missing thread is a
    // programming error (assertion).
    CStartupModeInvestigator(CModeController* modeController, PARI::CRwParamSet* parameters, FwThread* thread);
    ~CStartupModeInvestigator() override;

    void resolveRelations();
    // Starts the statechart and the key-code handler, then the keys; a start that fails fails the
    // token.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    // Ends the keys and the investigation; the token goes with the events.
    void prepareTerminate(const SYMI::CConfirmationTokenPtr& token);
    // The system manager asks for the initial mode. Any thread.
    void startInvestigation();
    // The user interface asks for the initial mode once the touch-screen calibration has ended.
    void enterInitialMode();
    bool isWaitingForCalibration() const { return m_waitingForCalibration; }

    // The update controller's answer. Any thread.
    void onPreferredMode(bool use, std::int32_t subMode, std::int32_t runMode) override;
    // The production test's answer (mode wanted, sub-mode, run mode). Any thread.
    void onPreferredMode(std::int32_t use, std::int32_t subMode, std::int32_t runMode) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // The longest the welcome screen shows, whatever the machine's delay: set by the program from
    // its command line (--welcome-wait), or by a test; no limit until set.
    static void setWelcomeDelayLimitMs(std::int32_t limitMs) { s_welcomeDelayLimitMs.store(limitMs); }
    static void clearWelcomeDelayLimit() { s_welcomeDelayLimitMs.store(kNoWelcomeDelayLimit); }

    CStartupKeyState& getServiceKey() { return *m_serviceKey; }
    CStartupKeyState& getCalibrationKey() { return *m_calibrationKey; }
    // The name of the active leaf state; "" before the start. For tests.
    const char* getStateName() const;

private:
    friend class CStartupModeInvestigatorStates;

    void post(FwEvent* event);
    void askUpdateController();
    void askProductionTest();
    void initialMode(std::int32_t runMode, std::int32_t subMode);
    void deinitializeKeys(const SYMI::CConfirmationTokenPtr& token);
    bool tryAutorun();
    void showWelcomeScreen();
    std::string welcomeText() const;
    void decideByHardware();

    std::int32_t onWorking(std::int32_t eventId);
    std::int32_t onStartingUp(std::int32_t eventId);
    std::int32_t onAutomaticUpdate(std::int32_t eventId);
    std::int32_t onProductionTest(std::int32_t eventId);
    std::int32_t onWelcomeScreen(std::int32_t eventId);
    std::int32_t onUICalibration(std::int32_t eventId);
    void enterWelcomeScreen();
    void exitWelcomeScreen();
    void enterInvestigationDone();

    CModeController* m_modeController;
    PARI::CRwParamSet* m_parameters;
    std::unique_ptr<VFM::CKeyCodeHandler> m_keyCodeHandler;
    std::unique_ptr<CStartupKeyState> m_serviceKey;
    std::unique_ptr<CStartupKeyState> m_calibrationKey;
    bool m_waitingForCalibration = false;
    bool m_footAttached = false;
    std::int32_t m_welcomeDelayMs = kWelcomeDelayMs;
    std::unique_ptr<CStartupModeInvestigatorStates> m_states;

    static constexpr std::int32_t kNoWelcomeDelayLimit = -1;
    static inline std::atomic<std::int32_t> s_welcomeDelayLimitMs{kNoWelcomeDelayLimit};
};

} // namespace MAC
