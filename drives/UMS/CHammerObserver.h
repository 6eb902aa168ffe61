#pragma once
// Watches for a main shaft that stands still inside the window "UMS_ObserveHammer" although the
// drive runs it at 100 rpm or more, and then hammers: its pulser pulses the motor or its brake
// for at most "TimeoutHammerMs" to free the shaft; a shaft still blocked then is reported as a
// blocked main drive. Configured as "HammerObserver" of the drive's configuration
// ("UMS_CHammerObserver"), which names the pulser by its type. Thread: the drive's; its timer
// ticks and window messages arrive there. Owned by the drive.
#include "drives/UMS/CDrive.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstdint>
#include <memory>

namespace IOPI {
class IMachinePosition;
}

namespace UMS {

class CHammerObserver_ROOT;
class CHammerObserver_deactivated;
class CHammerObserver_observe;
class CHammerObserver_Idle;
class CHammerObserver_Hammer;
class CHammerObserver_HammerTimeOut;

class CDrive::CHammerObserver : public FwReactive,
                                public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                                public MSGI::CMsgTimer::CMsgTimerReceiver,
                                public SERI::IComplexType,
                                public SERI::IComplexTypeFactory,
                                public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    // How the pulses are made; the configuration names the class.
    class IPulser;
    class CPulseByFpga;
    class CPulseByBrake;
    class CPulseByDigitalOut;

    enum Event : std::int32_t { toStartObserve = 31000, toStopObserve = 31001, toTimer = 31002, toWindowLeave = 31003 };

    static constexpr const char* kWindowName = "UMS_ObserveHammer";

    CHammerObserver(CDrive& drive, FwThread* thread);
    ~CHammerObserver() override;

    // Start and stop the observation; nothing while the observer is not in use.
    void startObserve();
    void stopObserve();
    // Finds "IO_MachinePosition" and initialises the pulser; either failing takes the observer
    // out of use. Starts the statechart when the observer is in use.
    void initialize();
    bool isInUse() const { return m_inUse; }
    IPulser* getPulser() const { return m_pulser.get(); }
    // "deactivated", "Idle", "Hammer" or "HammerTimeOut".
    const char* getStateName() const;

    void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message) override;
    void onTimeout(MSGI::CMsgTimer* message) override;

    // SERI::IComplexType.
    const char* getName() const override { return "UMS_CHammerObserver"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    // SERI::IComplexTypeFactory: the pulser of the type name. An unknown name is traced as an
    // Error and gives a pulser that never initialises, so that the observer stays out of use.
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

private:
    friend class CHammerObserver_deactivated;
    friend class CHammerObserver_observe;
    friend class CHammerObserver_Idle;
    friend class CHammerObserver_Hammer;
    friend class CHammerObserver_HammerTimeOut;

    std::int32_t onDeactivated(std::int32_t eventId);
    std::int32_t onObserve(std::int32_t eventId);
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onHammer(std::int32_t eventId);
    std::int32_t onHammerTimeOut(std::int32_t eventId);
    void enterObserve();
    void exitObserve();
    void enterIdle();
    void exitIdle();
    void enterHammer();
    void exitHammer();
    void enterHammerTimeOut();

    // The standstill check of one tick.
    bool isBlocked();
    // Injects the local event and returns when its transition has run.
    template <class LocalEvent>
    void inject();

    bool m_inUse = false;
    bool m_inWindow = false;
    std::int32_t m_lastPosition = 0;
    std::uint32_t m_timeoutHammerMs = 3000;
    std::uint32_t m_timeoutMs = 50;
    CDrive& m_drive;
    IOPI::IMachinePosition* m_machinePosition = nullptr;
    std::unique_ptr<IPulser> m_pulser;
    std::uint16_t m_objectId = 1;

    std::unique_ptr<CHammerObserver_ROOT> m_root;
    std::unique_ptr<CHammerObserver_deactivated> m_deactivated;
    std::unique_ptr<CHammerObserver_observe> m_observe;
    std::unique_ptr<CHammerObserver_Idle> m_idle;
    std::unique_ptr<CHammerObserver_Hammer> m_hammer;
    std::unique_ptr<CHammerObserver_HammerTimeOut> m_hammerTimeOut;
};

// The base of the pulsers: the pulse interval and the pulse weight in ms. Thread: the drive's.
// Owned by the hammer observer.
class CDrive::CHammerObserver::IPulser : public SERI::IComplexType {
public:
    ~IPulser() override = default;

    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Finds the pulser's outputs; false when one is missing.
    virtual bool initialize() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;

    void setDrive(CDrive* drive) { m_drive = drive; }
    std::uint32_t getIntervalMs() const { return m_intervalMs; }
    std::uint32_t getWeightMs() const { return m_weightMs; }

protected:
    IPulser() = default;

    std::uint32_t m_intervalMs = 43;
    std::uint32_t m_weightMs = 15;
    CDrive* m_drive = nullptr;

private:
    std::uint16_t m_objectId = 1;
};

} // namespace UMS
