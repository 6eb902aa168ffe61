#pragma once
// Supervises the main motor's current: samples "aiMainMotorCurrent" every 100 ms (every 10 ms
// while a start is announced), converts it to mA, publishes the average of the last ten samples
// as KVD_CURRENT when it moves by more than 50 mA, and reports the main drive blocked ("Current
// overflow or Overheat") when the current stays above its limit for "WarmUpTimeMs"; after that
// each start of a move repeats the report until the current has stayed at or below the limit for
// "CoolDownTimeMs". The drive's low-current mode selects the second offset and limit. Its power
// evaluator publishes the motor's power. Configured by "UMS_CCurrentObserverConfig". Thread: the
// drive manager's; its timers and messages arrive there. Owned by the drive manager.
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSOverCurrentControl.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "messaging/TCSI/CObservableFloat.h"
#include "messaging/TCSI/CObservableLong.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <array>
#include <cstdint>
#include <memory>

class FwState;
class FwThread;

namespace IOPI {
class IAnalogInput;
}

namespace UMS {

class CDrive;
class CCurrentObserver_ROOT;
class CCurrentObserver_idle;
class CCurrentObserver_warmUp;
class CCurrentObserver_overCurrentException;
class CCurrentObserver_overCurrent;
class CCurrentObserver_coolDown;

class CCurrentObserver : public FwReactive,
                         public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                         public SERI::IComplexType,
                         public UMSI::CMsgUMSOverCurrentControl::CMsgUMSOverCurrentControlReceiver,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                         public MSGI::CMsgTimer::CMsgTimerReceiver,
                         public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    class CPowerEvaluator;

    enum Event : std::int32_t {
        toCurrentOk = 31000,
        toOverCurrent = 31001,
        toStartDrive = 31002,
    };

    static constexpr std::uint16_t kCurrentParameter = 320; // KVD_CURRENT

    // The drive's low-current mode selects the offset and the limit; nothing runs yet.
    CCurrentObserver(CDrive& drive, FwThread* thread);
    ~CCurrentObserver() override;

    // Makes the power evaluator (part of the configuration).
    void resolveRelations();
    // Loads "UMS_CCurrentObserverConfig" with the power evaluator's attributes; false (traced) when
    // it cannot, and the defaults stay.
    bool readConfiguration();
    // Opens "aiMainMotorCurrent" (missing or unusable: the step fails and nothing is sampled),
    // starts the statechart and the power evaluator and samples slowly.
    void initialize(const SYMI::CConfirmationTokenPtr& token);

    // One raw sample of the current input.
    virtual void onCurrentSample(std::int32_t value);

    void onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message) override;
    void onMsgUMSOverCurrentControl(UMSI::CMsgUMSOverCurrentControl* message) override;
    // The sampling timer.
    void onTimeout(MSGI::CMsgTimer* message) override;

    // "idle", "warmUp", "overCurrent" or "coolDown".
    const char* getStateName() const;
    std::int32_t getCurrent() const { return m_current; }
    CPowerEvaluator* getPowerEvaluator() const { return m_powerEvaluator.get(); }

    const char* getName() const override { return "UMS_CCurrentObserverConfig"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    friend class CCurrentObserver_idle;
    friend class CCurrentObserver_warmUp;
    friend class CCurrentObserver_overCurrentException;
    friend class CCurrentObserver_overCurrent;
    friend class CCurrentObserver_coolDown;

    void reportBlocked();
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onWarmUp(std::int32_t eventId);
    std::int32_t onOverCurrentException(std::int32_t eventId);
    std::int32_t onOverCurrent(std::int32_t eventId);
    std::int32_t onCoolDown(std::int32_t eventId);
    void enterWarmUp();
    void exitWarmUp();
    void enterCoolDown();
    void exitCoolDown();
    template <std::int32_t Id>
    void inject();

    bool m_published = false;
    std::int32_t m_publishedCurrent = 0;
    std::int32_t m_coolDownTimeMs = 6000;
    std::int32_t m_current = 0;
    std::int32_t m_factorM = -3746;
    TCSI::CObservableLong m_currentAdc;
    TCSI::CObservableLong m_currentAdcMv;
    TCSI::CObservableLong m_currentMa;
    std::int32_t m_offsetFastMA = 8802;
    std::int32_t m_offsetSlowMA = 8802;
    std::int32_t m_overCurrentFastMA = 5200;
    std::int32_t m_overCurrentSlowMA = 3500;
    std::int32_t m_fastPeriod = 10;
    std::int32_t m_slowPeriod = 100;
    std::int32_t m_referenceVoltageMV = 3300;
    std::array<std::int32_t, 10> m_samples{};
    std::int32_t m_sampleIndex = 0;
    std::int32_t m_sampleCount = 10;
    std::int32_t m_warmUpTimeMs = 3000;
    CDrive& m_drive;
    std::unique_ptr<CPowerEvaluator> m_powerEvaluator;
    IOPI::IAnalogInput* m_input = nullptr;
    std::int32_t m_rangeMax = 1;
    std::uint16_t m_objectId = 1;

    std::unique_ptr<CCurrentObserver_ROOT> m_root;
    std::unique_ptr<CCurrentObserver_idle> m_idle;
    std::unique_ptr<CCurrentObserver_warmUp> m_warmUp;
    std::unique_ptr<CCurrentObserver_overCurrentException> m_overCurrentException;
    std::unique_ptr<CCurrentObserver_overCurrent> m_overCurrent;
    std::unique_ptr<CCurrentObserver_coolDown> m_coolDown;
};

// Turns the published current and the published shaft speed into the motor's power, published
// as SRC_MAIN_MOTOR_POWER every 2 s when it moved by more than 0.1 W. Configured as
// "PowerEvaluator" of the observer's configuration ("UMS_CPowerEvaluator"). Thread: the drive
// manager's. Owned by the current observer.
class CCurrentObserver::CPowerEvaluator : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                                          public SERI::IComplexType,
                                          public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr std::uint16_t kPowerParameter = 152;        // SRC_MAIN_MOTOR_POWER
    static constexpr std::uint16_t kCurrentSpeedParameter = 158; // KVD_CURRENT_SPEED

    CPowerEvaluator();
    ~CPowerEvaluator() override;

    // Takes nothing but the token's reference.
    void initialize(const SYMI::CConfirmationTokenPtr&) {}
    // Starts the 2 s evaluation from the sum (mA).
    void start(std::int32_t sum);
    void addCurrent(std::int32_t mA);
    void onTimeout(MSGI::CMsgTimer* message) override;
    double getPower() const { return m_power; }

    const char* getName() const override { return "UMS_CPowerEvaluator"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    std::int32_t m_currentSum = 0;
    double m_power = 0.0;
    std::int32_t m_sampleCount = 1;
    double m_constantTorque = 39.2;
    double m_gearRatio = 8.33;
    double m_idleCurrent = 0.53;
    TCSI::CObservableFloat m_powerMonitor;
    std::int32_t m_tickPeriod = 2000;
    std::uint16_t m_objectId = 1;
};

} // namespace UMS
