#pragma once
// Keeps the minimum window times of the main shaft: it hands the position controller the highest
// speed at which every active window with a minimum time still lasts that time (never below
// "MinSpeed"), stops the shaft for the window's time in a window whose time would need a speed
// below "MinSpeed" (a temporary stop), and lets a start go ahead only once the longest minimum
// time of the windows the shaft stands in has passed, or refuses it after "TimeoutMs".
// Configured by "UMS_CMinTimeManager". Thread: the drive manager's; the window callbacks and the
// position controller's calls come on it, its triggers run synchronously. Owned by the drive
// manager.
#include "drives/UMS/CMinTimeCB.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/TCSI/CObservableLong.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <vector>

class FwState;
class FwThread;

namespace UMS {

class CManager2Encoder;
class CPositionController;
class CMinTimeManager_ROOT;
class CMinTimeManager_waitForStart;
class CMinTimeManager_checkTimeOut;
class CMinTimeManager_checkWait;
class CMinTimeManager_Count;

class CMinTimeManager : public FwReactive, public CMinTimeCB, public SERI::IComplexType {
public:
    class CTempStopControl;

    enum Event : std::int32_t {
        toCancelStart = 31000,
        toNewWindow = 31001,
        toWantStart = 31002,
    };

    // On the drive manager's thread; nothing runs before startBehavior.
    explicit CMinTimeManager(FwThread* thread);
    ~CMinTimeManager() override;

    // Loads "UMS_CMinTimeManager"; false (traced) when it cannot, and the defaults stay.
    bool readConfiguration();
    void setPositionController(CPositionController* controller) { m_positionController = controller; }
    // On the framework's main thread it is a fatal error.
    bool startBehavior() override;

    // The position controller's start: accepted (acceptStart) once the wait has passed, or
    // refused (refuseStart) after "TimeoutMs"; a cancelled start is answered with nothing.
    void wantStart();
    void cancelStart();

    // CMinTimeCB, from the windows.
    void onNewTimeSet(CManager2Encoder* window) override;
    void onWindowActivated(CManager2Encoder* window) override;
    void onWindowDeactivated(CManager2Encoder* window) override;

    // Hands the controller the speed that the windows allow, or 0 while a temporary stop holds.
    void resetTempStop();
    // A temporary stop holds the shaft: speed 0 with braking.
    void holdForTempStop();

    // "waitForStart" or "Count".
    const char* getStateName() const;
    std::uint32_t getWaitTime() const { return m_waitTime; }
    std::size_t getTempStopCount() const { return m_tempStops.size(); }

    // SERI::IComplexType: "MinSpeed" (rpm) and "TimeoutMs".
    const char* getName() const override { return "UMS_CMinTimeManager"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    friend class CMinTimeManager_waitForStart;
    friend class CMinTimeManager_checkTimeOut;
    friend class CMinTimeManager_checkWait;
    friend class CMinTimeManager_Count;

    // The lowest limit of the windows, never below "MinSpeed"; useBrake from the window that set
    // it above "MinSpeed".
    void computeMaxSpeed(std::uint32_t& speed, bool& useBrake);
    void computeWaitTime();
    void extendWaitTime(std::uint32_t ms);
    CTempStopControl* findTempStop(const CManager2Encoder* window) const;

    std::int32_t onWaitForStart(std::int32_t eventId);
    std::int32_t onCheckTimeOut(std::int32_t eventId);
    std::int32_t onCheckWait(std::int32_t eventId);
    std::int32_t onCount(std::int32_t eventId);
    void enterCheckTimeOut();
    void exitCheckTimeOut();
    void enterCheckWait();
    void exitCheckWait();
    void enterCount();
    void exitCount();

    std::int32_t m_longestCalculation = 0;
    std::uint32_t m_minSpeed = 70;
    TCSI::CObservableLong m_calculationTime;
    TCSI::CObservableLong m_speed;
    std::uint32_t m_timeoutMs = 5000;
    std::uint32_t m_elapsed = 0;
    std::uint32_t m_waitTime = 0;
    CManager2Encoder* m_limitingWindow = nullptr;
    std::vector<CManager2Encoder*> m_windows;
    CPositionController* m_positionController = nullptr;
    std::vector<std::unique_ptr<CTempStopControl>> m_tempStops;
    std::uint16_t m_objectId = 1;

    std::unique_ptr<CMinTimeManager_ROOT> m_root;
    std::unique_ptr<CMinTimeManager_waitForStart> m_waitForStart;
    std::unique_ptr<CMinTimeManager_checkTimeOut> m_checkTimeOut;
    std::unique_ptr<CMinTimeManager_checkWait> m_checkWait;
    std::unique_ptr<CMinTimeManager_Count> m_count;
};

} // namespace UMS
