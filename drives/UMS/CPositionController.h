#pragma once
// The position controller of the main shaft: carries out the orders (CMsgUMSMoveToWindow) to turn
// the shaft to a named position window, to run it without a target or to stop it, and answers
// each with CMsgUMSResult. Before a move it passes the start interlocks (start disabled, the
// confirmation of the other components, the upper-shaft safety, the drive's conditions) and the
// minimum-time manager's start wait; during the move it counts the passes through the window,
// limits the last approach by the speed-distance table, obeys the limits "Speed" and
// "Acceleration", the minimum window times and the exception procedure, and stops the drive in
// the window. Configured by "UMS_CPositionController"; it keeps the drive's public set "UMS".
// Thread: the drive manager's; its messages, timer and window callbacks arrive there and its
// triggers run synchronously on it. Owned by the drive manager.
#include "drives/UMS/CWindowCB.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "drives/UMSI/CMsgUMSResult.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "machine/CCVI/CMsgCCVLimit.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "messaging/TCSI/CObservableLong.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FwState;
class FwThread;

namespace IOPI {
class IDigitalInput;
}

namespace PARI {
class CPublicParamSetPacker;
}

namespace UMS {

class CDrive;
class CManager2Encoder;
class CMinTimeManager;
class CPositionController_ROOT;
class CPositionController_waitForCommand;
class CPositionController_waitForImmediatelyBeforeStart;
class CPositionController_waitForMinTimeMgr;
class CPositionController_moving;
class CPositionController_waitForWindowReached;
class CPositionController_exception;

class CPositionController : public FwReactive,
                            public UMSI::CMsgUMSResult::CMsgUMSResultSender,
                            public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver,
                            public CWindowCB,
                            public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender,
                            public SERI::IComplexType,
                            public MSGI::CMsgTimer::CMsgTimerReceiver,
                            public CCVI::CMsgCCVLimit::CMsgCCVLimitReceiver {
public:
    class CBlockingController;
    class CDisableStartManager;
    class CImmediatelyBeforeStartControl;
    class CUSSControl;
    class CExceptionConsumer;
    class CSpeedDistanceManager;

    // One order: the current one and the one received last.
    struct CMoveCommand {
        // 1 forth, -1 back; 0 the shorter way (a named window only), replaced at the start.
        std::int32_t Direction = 1;
        // The order message's serial number, echoed in every result.
        std::int32_t Id = 0;
        // The drive's ramp step (0 or 1: no ramp); an endless run takes the order's Rotations.
        std::int32_t Ramp = 0;
        std::int32_t Speed = 0;
        // Passes left: 0 the last approach, -1 stop at the next entry, 2147483647 endless.
        std::int32_t Rotations = 0;
        // The upper-shaft safety stays requested after the move.
        bool SoftStop = false;
        // The target; "STOP" stops, "" runs without a target.
        std::string WindowName;
    };

    enum Event : std::int32_t {
        toConfirmStart = 31000,
        toDenyStart = 31001,
        toExceptionStart = 31002,
        toExceptionStop = 31003,
        toStartAccept = 31004,
        toStartRefuse = 31005,
        toTimer = 31006,
        toUMSreceivedNewCommand = 31007,
        toUMSwindowReached = 31008,
    };

    static constexpr std::int32_t kNoLimit = 2147483647;

    // Creates the blocking controller, the start interlocks and the speed-distance table on the
    // thread (a null thread is a fatal error) and builds the statechart; nothing runs yet.
    explicit CPositionController(FwThread* thread);
    ~CPositionController() override;

    CPositionController(const CPositionController&) = delete;
    CPositionController& operator=(const CPositionController&) = delete;

    // The life cycle. readConfiguration loads "UMS_CPositionController" and the public set "UMS"
    // (true when both load; the set's factory values stand otherwise). initialize makes the
    // exception consumer and the safety control, starts the blocking controller, registers for the
    // limits and opens "diSpeed2"; what cannot be done fails the token. startBehavior enters
    // waitForCommand (on the framework's main thread it is a fatal error).
    bool readConfiguration();
    void setDrive(CDrive* drive) { m_drive = drive; }
    void setMinTimeManager(CMinTimeManager* manager) { m_minTimeManager = manager; }
    virtual void initialize(const SYMI::CConfirmationTokenPtr& token);
    bool startBehavior() override;

    // From the minimum-time manager: the highest speed the minimum window times allow (capped by
    // KVD_SPEED_LIMIT), and whether the drive may brake to reach it.
    virtual void setMaxSpeedFromWindowControl(std::int32_t speed, bool useBrake);
    virtual void acceptStart();
    virtual void refuseStart();
    // From the immediately-before-start control.
    void confirmStart();
    void denyStart();
    // From the exception consumer.
    void startException();
    void stopException();
    // The system's fatal error: the move ends, and the safety goes unless a soft stop holds it.
    void stop();

    // The messages and callbacks.
    void onMsgUMSMoveToWindow(UMSI::CMsgUMSMoveToWindow* message) override;
    void onMsgCCVLimit(CCVI::CMsgCCVLimit* message) override;
    void onWindow(const std::string& name, bool inWindow, std::int32_t direction, std::uint32_t windowTimeUs,
                  void* receiverList) override;
    // The command timer: its expiry raises nothing (see NOTE 1 in the .cpp).
    void onTimeout(MSGI::CMsgTimer* message) override;

    // The name of the active leaf state ("waitForCommand", "waitForWindowReached", ...).
    const char* getStateName() const;
    const CMoveCommand& getCurrentCommand() const { return m_current; }
    std::int32_t getWindowControlMaxSpeed() const { return m_windowControlMaxSpeed; }
    bool isBrakeOnSlowDown() const { return m_brakeOnSlowDown; }
    std::int32_t getSpeedLimit() const { return m_speedLimit; }
    std::uint32_t getCommandTimeoutMs() const { return m_timeoutMs * 5; }
    CBlockingController& getBlockingController() { return *m_blockingController; }
    CDisableStartManager& getDisableStartManager() { return *m_disableStartManager; }
    CExceptionConsumer* getExceptionConsumer() const { return m_exceptionConsumer.get(); }
    CSpeedDistanceManager& getSpeedDistanceManager() { return *m_speedDistanceManager; }
    PARI::CPublicParamSetPacker& getParameterSet() { return *m_parameters; }

    // SERI::IComplexType.
    const char* getName() const override { return "UMS_CPositionController"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    friend class CPositionController_waitForCommand;
    friend class CPositionController_waitForImmediatelyBeforeStart;
    friend class CPositionController_waitForMinTimeMgr;
    friend class CPositionController_moving;
    friend class CPositionController_waitForWindowReached;
    friend class CPositionController_exception;

    bool startCommand();
    std::int32_t chooseDirection();
    void applySpeed();
    void reapplySpeed();
    // The ramp for an acceleration to speed: the acceleration limit replaces it when that is below
    // 100 and the ramp would be steeper.
    std::int32_t limitAcceleration(std::int32_t ramp, std::int32_t speed);
    bool testPositionSpeed();
    std::int32_t getLastApproachLimit() const;
    void finishCommand();
    void abortCommand();
    void refuseCommand();
    void supersedeCommand();
    void applyExceptionSpeed();
    void sendResult(std::int32_t state, std::int32_t reason);
    void unregisterWindow();
    bool beginCommand();
    bool changeCommandWhileStarting();
    bool changeCommandWhileMoving();
    bool requestSafety(bool softStop);
    void releaseSafety();
    void clearBusy();
    std::int32_t readSpeedLimitParameter();
    void traceInfo(const std::string& text, std::int32_t category = 1);

    std::int32_t onWaitForCommand(std::int32_t eventId);
    std::int32_t onWaitForImmediatelyBeforeStart(std::int32_t eventId);
    std::int32_t onWaitForMinTimeMgr(std::int32_t eventId);
    std::int32_t onMoving(std::int32_t eventId);
    std::int32_t onWaitForWindowReached(std::int32_t eventId);
    std::int32_t onException(std::int32_t eventId);
    void enterWaitForCommand();
    void exitWaitForCommand();
    void enterWaitForWindowReached();
    void exitWaitForWindowReached();
    // Injects the event now, or right after the dispatch in progress (see NOTE 2 in the .cpp).
    void raise(std::int32_t eventId);

    std::int32_t m_direction = 1;
    std::int32_t m_speedInForce = 0;
    CMoveCommand m_current;
    CMoveCommand m_next;
    std::uint32_t m_exceptionSpeed = 100;
    std::int32_t m_windowControlMaxSpeed = kNoLimit;
    std::int32_t m_accelerationLimit = kNoLimit;
    std::int32_t m_fullAcceleration = 100;
    std::uint32_t m_minTimeAcc = 20;
    std::int32_t m_speedLimit = kNoLimit;
    std::uint32_t m_timeoutMs = 0;
    TCSI::CObservableLong m_speedMax;
    bool m_brakeOnSlowDown = false;
    CManager2Encoder* m_registeredWindow = nullptr;
    std::unique_ptr<CBlockingController> m_blockingController;
    std::unique_ptr<CDisableStartManager> m_disableStartManager;
    CDrive* m_drive = nullptr;
    std::unique_ptr<CExceptionConsumer> m_exceptionConsumer;
    std::unique_ptr<CImmediatelyBeforeStartControl> m_immediatelyBeforeStartControl;
    CMinTimeManager* m_minTimeManager = nullptr;
    std::unique_ptr<PARI::CPublicParamSetPacker> m_parameters;
    std::unique_ptr<CSpeedDistanceManager> m_speedDistanceManager;
    std::unique_ptr<CUSSControl> m_ussControl;
    IOPI::IDigitalInput* m_measuredSpeed = nullptr;
    std::uint16_t m_objectId = 1;
    std::vector<std::int32_t> m_deferred;

    std::unique_ptr<CPositionController_ROOT> m_root;
    std::unique_ptr<CPositionController_waitForCommand> m_waitForCommand;
    std::unique_ptr<CPositionController_waitForImmediatelyBeforeStart> m_waitForImmediatelyBeforeStart;
    std::unique_ptr<CPositionController_waitForMinTimeMgr> m_waitForMinTimeMgr;
    std::unique_ptr<CPositionController_moving> m_moving;
    std::unique_ptr<CPositionController_waitForWindowReached> m_waitForWindowReached;
    std::unique_ptr<CPositionController_exception> m_exception;
};

} // namespace UMS
