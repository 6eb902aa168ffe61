#pragma once
// The test-mode handler of the service sub-application: after the user confirmed a test result
// (OK or Cancelled) it waits 150 ms for some other party to change the system mode; when none
// did, it asks the machine controller for Service/Idle (2, 1). A second confirmation while it
// waits does not restart the wait.
// States: waitingForUserConfirmation, userConfirmed (the 150 ms run).
// Thread: the thread that constructs it (the sub-application's UI thread): its receivers deliver
// there and its timeout comes from that thread's framework timer.
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "framework/statecharts/FwReactive.h"
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "ui/UICSrc/CUICSrcApp.h"

#include <memory>

namespace UICSrc {

class CTestModeHandler_ROOT;
class CTestModeHandler_waiting;
class CTestModeHandler_confirmed;

class CUICSrcApp::CTestModeHandler : public FwReactive,
                                     public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver,
                                     public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver,
                                     public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender {
public:
    static constexpr std::int32_t kToChangeSystemModeEvent = 31000;
    static constexpr std::int32_t kToUserConfirmedEvent = 31001;
    static constexpr std::int32_t kTimeoutId = 1;
    static constexpr std::int32_t kTimeoutMs = 150;

    // Builds the states and starts the statechart at once, on the thread (null: the caller's
    // framework thread).
    explicit CTestModeHandler(FwThread* thread);
    ~CTestModeHandler() override;

    void onMsgMACChangeSystemMode(MACI::CMsgMACChangeSystemMode* message) override;
    void onMsgSRCTestUserConfirmed(SRCI::CMsgSRCTestUserConfirmed* message) override;

    // Whether it runs the 150 ms after a confirmation.
    bool isWaitingForModeChange() const;
    // Confirmations count only while the service sub-application runs its run mode: in any other
    // mode a confirmation a PC sends must not take the machine into Service. Off at the start.
    void setArmed(bool armed) { m_armed = armed; }
    bool isArmed() const { return m_armed; }

private:
    friend class CTestModeHandler_waiting;
    friend class CTestModeHandler_confirmed;

    std::unique_ptr<CTestModeHandler_ROOT> m_root;
    std::unique_ptr<CTestModeHandler_waiting> m_waiting;
    std::unique_ptr<CTestModeHandler_confirmed> m_confirmed;
    bool m_armed = false;
};

} // namespace UICSrc
