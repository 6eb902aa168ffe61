#pragma once
// The main motor's drive: turns a signed speed request (rpm, the sign is the direction) into the
// DAC set-point "aoMainMotor", the direction output and the brake output. Its statechart starts
// from standstill, ramps, brakes into a tolerance band, reverses through a timed brake sequence,
// stops with the brake applied and stands still while the hammer observer frees a blocked shaft.
// Configured by the object "UMS_CDrive"; the DAC law reads the public set
// "SRC_CALIBRATION_SPEED". Thread: the drive manager's, for every operation but onPowerDown,
// which the power-down observer calls on its own thread. Owned by the drive manager.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"
#include "io/PDOI/IPowerDownCB.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "messaging/TCSI/CObservableLong.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace IOPI {
class IAnalogOutput;
class IDigitalInput;
class IDigitalOutput;
} // namespace IOPI

namespace PARI {
class CPublicParamSetPacker;
}

namespace UMS {

class CDrive_ROOT;
class CDrive_stopped;
class CDrive_running;
class CDrive_idle;
class CDrive_noHammer;
class CDrive_Hammer;
class CDrive_braking;
class CDrive_changeDirection;
class CDrive_preChangeDir;
class CDrive_changeDir;
class CDrive_postChangeDir;
class CDrive_endChangeDir;

class CDrive : public FwReactive,
               public SERI::IComplexType,
               public MSGI::CMsgTimer::CMsgTimerReceiver,
               public PDOI::IPowerDownCB,
               public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    class CSpeedRamp;
    class CBrakePWM;
    class CBrakeObserver;
    class CHammerObserver;

    // The statechart's own events, injected synchronously (see inject).
    enum Event : std::int32_t {
        toSpeed = 31000,
        toStartAcc = 31001,
        toStartBrake = 31002,
        toStartChangeDir = 31003,
        toStartDrive = 31004,
        toStartHammer = 31005,
        toStopDrive = 31006,
        toStopHammer = 31007,
        toTimer = 31008,
    };

    // The calibration parameters of the DAC law.
    static constexpr std::uint16_t kCalibrationOffsetId = 265;  // SRC_CALIBRATION_SPEED_OFFSET
    static constexpr std::uint16_t kCalibrationFactorId = 266;  // SRC_CALIBRATION_SPEED_FACTOR
    static constexpr std::uint16_t kCalibrationDivisorId = 267; // SRC_CALIBRATION_SPEED_DIVISOR
    static constexpr std::uint16_t kCalibration55RpmId = 290;   // SRC_CALIBRATION_SPEED_55RPM_VALUE

    // Where a direction change ends.
    enum AfterChange : std::int32_t { afterChangeStopped = 0, afterChangeRunning = 1, afterChangeAgain = 2 };

    // Built on the manager's thread (a null thread is a fatal error); nothing runs yet.
    explicit CDrive(FwThread* thread);
    ~CDrive() override;

    // A new speed request (rpm; the sign is the direction) with the ramp step in rpm per ramp
    // tick (0 or 1: no ramp). Always 0.
    std::int32_t onSetSpeed(std::int32_t speed, std::uint32_t step);
    // The ramp's current value while it runs, otherwise the target speed.
    std::uint32_t getActualSpeed();
    // Writes the speed to the DAC output through the DAC law.
    void setReferenceSpeed(std::int32_t speed);
    bool isLowCurrentActive() const { return m_lowCurrentMode; }
    // Called by the digital-output pulser around its pulses.
    void startHammer();
    void stopHammer();

    // The life cycle, in this order. resolveRelations makes the ramp, the hammer observer, the
    // brake PWM and the brake observer; readConfiguration loads "UMS_CDrive" (with its
    // observers') and the calibration set; initialize finds and opens the IO points (a missing
    // required one fails the token) and starts the sub-statecharts; startBehavior enters stopped
    // (on the framework's main thread it is a fatal error).
    void resolveRelations();
    bool readConfiguration();
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    bool startBehavior() override;

    // The DAC value of a speed (rpm): clamps to "MaxSpeed", sets or releases the low-speed mark.
    std::int32_t calcValueDAC(std::uint32_t speed);
    // Whether the measured speed ("diSpeed2") lies within the tolerance band above the target.
    bool isSpeedWithinTolerance();

    // SERI::IComplexType. The class name hides the receiver thread's name of the same call.
    const char* getName() const override { return "UMS_CDrive"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // The braking check's tick.
    void onTimeout(MSGI::CMsgTimer* message) override;

    // PDOI::IPowerDownCB: priority 5 on the drive's thread; writes 0 to "aoMainMotor".
    unsigned int getPowerDownPriority() override { return 5; }
    FwThread* getPowerDownThread() override { return FwReactive::getThread(); }
    void onPowerDown() override;

    // For the drive's parts and for tests.
    std::uint32_t getTargetSpeed() const { return m_targetSpeed; }
    std::uint32_t getLowSpeedMax() const { return m_lowSpeedMax; }
    std::int32_t getMaxSpeed() const { return m_maxSpeed; }
    std::int32_t getRpmPerBit() const { return m_rpmPerBit; }
    std::uint32_t getDirection() const { return m_direction; }
    std::int32_t getReferenceSpeed() const { return m_referenceSpeed; }
    std::int32_t getAfterChangeTarget() const { return m_afterChangeTarget; }
    bool isHammerWatch() const { return m_hammerWatch; }
    std::int32_t getSpeedDac() const { return m_speedDac.getValue(); }
    std::int32_t getSpeedRef() const { return m_speedRef.getValue(); }
    PARI::CPublicParamSetPacker& getCalibrationSet() { return *m_calibration; }
    CSpeedRamp* getSpeedRamp() const { return m_speedRamp.get(); }
    CBrakePWM* getBrakePWM() const { return m_brakePWM.get(); }
    CBrakeObserver* getBrakeObserver() const { return m_brakeObserver.get(); }
    CHammerObserver* getHammerObserver() const { return m_hammerObserver.get(); }
    // The name of the active leaf state ("stopped", "noHammer", "braking", "preChangeDir", ...).
    const char* getStateName() const;

private:
    friend class CDrive_stopped;
    friend class CDrive_running;
    friend class CDrive_idle;
    friend class CDrive_noHammer;
    friend class CDrive_Hammer;
    friend class CDrive_braking;
    friend class CDrive_changeDirection;
    friend class CDrive_preChangeDir;
    friend class CDrive_changeDir;
    friend class CDrive_postChangeDir;
    friend class CDrive_endChangeDir;

    // Event handlers and entry and exit actions of the states.
    std::int32_t onStopped(std::int32_t eventId);
    std::int32_t onRunning(std::int32_t eventId);
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onNoHammer(std::int32_t eventId);
    std::int32_t onHammer(std::int32_t eventId);
    std::int32_t onBraking(std::int32_t eventId);
    std::int32_t onChangeDirection(std::int32_t eventId);
    std::int32_t onPreChangeDir(std::int32_t eventId);
    std::int32_t onChangeDir(std::int32_t eventId);
    std::int32_t onPostChangeDir(std::int32_t eventId);
    void enterRunning();
    void exitRunning();
    void enterIdle();
    void exitIdle();
    void enterHammer();
    void exitHammer();
    void enterBraking();
    void exitBraking();
    void enterChangeDirection();
    void enterPreChangeDir();
    void exitPreChangeDir();
    void enterChangeDir();
    void exitChangeDir();
    void enterPostChangeDir();
    void exitPostChangeDir();
    void enterEndChangeDir();

    // The actions the transitions share.
    void changeSpeed();
    void resetSpeed();
    // Ramps from the speed at the request to the target when the step asks for it, else writes
    // the target at once.
    void goToTarget();
    void stopDrive();
    void setDirectionOutput();
    // Starts the hammer observation when the hammer watch is set, else stops it.
    void watchHammer();
    void stopHammerObservation();
    void setLowSpeedMark(bool set);

    // Injects one of the statechart's events and returns when its transition has run.
    template <class LocalEvent>
    void inject();
    // Leaves the active state below the root with its substates, for a transition whose action
    // runs between the exits and the entries.
    void leaveTopState();
    // A timeout of the direction change that is due now.
    bool isTimeout(std::int32_t eventId, std::int32_t timeoutId) const;
    void writeBrake(std::uint32_t value);
    void writeDacDirectly(std::uint32_t value);
    std::int32_t readCalibration(std::uint16_t id) const;

    std::uint16_t m_objectId = 1;
    std::uint32_t m_stepSize = 0;
    std::int32_t m_brakeRateMs = 10;
    std::int32_t m_brakeTolerance = 10;
    bool m_lowCurrentMode = false;
    bool m_lowSpeedMark = false;
    std::uint32_t m_lowSpeedMax = 100;
    std::int32_t m_referenceSpeed = 0;
    std::int32_t m_maxSpeed = 0;
    bool m_useBrakeAtDirChange = false;
    TCSI::CObservableLong m_speedDac;
    TCSI::CObservableLong m_speedRef;
    std::uint32_t m_speedAtRequest = 0;
    std::uint32_t m_direction = 1;
    std::uint32_t m_targetSpeed = 0;
    std::int32_t m_rpmPerBit = 1630;
    std::int32_t m_speedCorrectionFactor = 4;
    std::int32_t m_speedDac55rpm = 3070;
    std::int32_t m_speedDivisor = 10;
    std::int32_t m_speedFactor = 525;
    std::int32_t m_speedOffset = 55000;
    std::uint32_t m_speedRateMs = 5000;
    std::int32_t m_afterChangeTarget = afterChangeStopped;
    bool m_hammerWatch = false;
    bool m_lowSpeedLowCurrent = false;
    bool m_useSpeedConfig = true;
    std::uint32_t m_waitReduceCorrectionMs = 60000;

    std::unique_ptr<CBrakeObserver> m_brakeObserver;
    std::unique_ptr<CBrakePWM> m_brakePWM;
    std::unique_ptr<CHammerObserver> m_hammerObserver;
    std::unique_ptr<PARI::CPublicParamSetPacker> m_calibration;
    std::unique_ptr<CSpeedRamp> m_speedRamp;

    IOPI::IAnalogOutput* m_mainMotor = nullptr;
    IOPI::IDigitalInput* m_speed = nullptr;
    IOPI::IDigitalOutput* m_brake = nullptr;
    IOPI::IDigitalOutput* m_directionOut = nullptr;
    IOPI::IDigitalOutput* m_speedLow = nullptr;
    IOPI::IDigitalOutput* m_lowSpeedHighCurrent = nullptr;
    bool m_powerDownRegistered = false;

    std::unique_ptr<CDrive_ROOT> m_root;
    std::unique_ptr<CDrive_stopped> m_stopped;
    std::unique_ptr<CDrive_running> m_running;
    std::unique_ptr<CDrive_idle> m_idle;
    std::unique_ptr<CDrive_noHammer> m_noHammer;
    std::unique_ptr<CDrive_Hammer> m_hammer;
    std::unique_ptr<CDrive_braking> m_braking;
    std::unique_ptr<CDrive_changeDirection> m_changeDirection;
    std::unique_ptr<CDrive_preChangeDir> m_preChangeDir;
    std::unique_ptr<CDrive_changeDir> m_changeDir;
    std::unique_ptr<CDrive_postChangeDir> m_postChangeDir;
    std::unique_ptr<CDrive_endChangeDir> m_endChangeDir;
};

} // namespace UMS
