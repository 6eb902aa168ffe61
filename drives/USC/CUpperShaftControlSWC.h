#pragma once
// The upper-shaft controller of the sewing mode: turns the manual speed sensor's start, speed,
// stop and kickback requests into move orders of the main-shaft drive under the speed limits,
// runs the start, stop and kickback scripts, checks the condition sets before the shaft turns and
// stops the needle at its stop window. Created by the manager for control type 0. Thread: the
// owner thread that constructs it; every entry point dispatches at once on it.
#include "drives/USC/CUpperShaftControl.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwTableStatechart.h"

#include <cstdint>

namespace USC {

// The speed limit while fading: the fading speed holds until fading ends, and the limit asked for
// meanwhile is kept for then.
class CSpeedOverride {
public:
    // Records rpm as the limit asked for; answers the limit that applies now.
    std::uint32_t setRequested(std::uint32_t rpm)
    {
        m_requestedSpeed = rpm;
        return m_overrideActive ? m_overrideSpeed : rpm;
    }
    std::uint32_t activate(std::uint32_t rpm)
    {
        m_overrideSpeed = rpm;
        m_overrideActive = true;
        return rpm;
    }
    std::uint32_t deactivate(std::uint32_t rpm)
    {
        m_overrideActive = false;
        m_requestedSpeed = rpm;
        return rpm;
    }

private:
    std::uint32_t m_overrideSpeed = USCI::IUpperShaftControl::kNoSpeedLimit;
    bool m_overrideActive = false;
    std::uint32_t m_requestedSpeed = USCI::IUpperShaftControl::kNoSpeedLimit;
};

class CUpperShaftControlSWC : public FwReactive, public CUpperShaftControl {
public:
    enum EEvent : std::int32_t {
        toChangeMaxSpeed_CUpperShaftControlSWC_Event = 31000,
        toConditionsFailed_CUpperShaftControlSWC_Event,
        toConditionsOk_CUpperShaftControlSWC_Event,
        toDisableStart_CUpperShaftControlSWC_Event,
        toEnableStart_CUpperShaftControlSWC_Event,
        toKickBackNeedleDown_CUpperShaftControlSWC_Event,
        toKickBackNeedleUp_CUpperShaftControlSWC_Event,
        toMSSAbort_CUpperShaftControlSWC_Event,
        toMSSChange_CUpperShaftControlSWC_Event,
        toMSSKickback_CUpperShaftControlSWC_Event,
        toMSSKickbackEnd_CUpperShaftControlSWC_Event,
        toMSSStart_CUpperShaftControlSWC_Event,
        toMSSStop_CUpperShaftControlSWC_Event,
        toMSSStopNozero_CUpperShaftControlSWC_Event,
        toPresserFootIsDown_CUpperShaftControlSWC_Event,
        toPresserFootIsUp_CUpperShaftControlSWC_Event,
        toScriptFailed_CUpperShaftControlSWC_Event,
        toScriptOk_CUpperShaftControlSWC_Event,
        toStartAccept_CUpperShaftControlSWC_Event,
        toStop_CUpperShaftControlSWC_Event,
        toUMSControlLost_CUpperShaftControlSWC_Event,
        toUMSResultSoftStop_CUpperShaftControlSWC_Event,
        toUMSResultStart_CUpperShaftControlSWC_Event,
        toUMSResultStop_CUpperShaftControlSWC_Event, // 31023
    };

    // The states (see the tables in the .cpp); the composite ones are never the current state.
    enum EState : std::int32_t {
        ROOT,
        MSSFailed,
        Init,
        active,
        stop,
        stopZero,
        stopNoZero,
        moving,
        waitCond,
        speed,
        posSWC,
        posMSS,
        posCondFailed,
        posCond,
        checkCondition,
        runScript,
        checkStartConditions,
        Kickback,
        waitPos,
        waitEnd,
        runkickback,
        kbConditions,
        kbConditions_runScript,
        checkKickbackConditions,
        controlLost,
    };

    // The wait after a run condition failed, before the needle goes up; and the wait after a
    // kickback move before the control counts as stopped.
    static constexpr std::int32_t kWaitCondTimeoutId = 1;
    static constexpr std::int32_t kWaitEndTimeoutId = 2;
    static constexpr std::int32_t kWaitMs = 500;

    // Builds the controller on the owner thread (not the framework's main thread), loads the start,
    // stop and kickback scripts and starts the statechart, which activates the sensor.
    explicit CUpperShaftControlSWC(FwThread* ownerThread);
    ~CUpperShaftControlSWC() override;

    void stopFading() override;
    void startFading() override;
    // The sewing mode has no soft stop to resume: an Error trace, nothing else.
    void resume() override;
    // A soft stop is not offered in sewing: an Error trace and no stop.
    void stopAtNeedleBottom(bool softStop) override;
    void stopAtPreselectedPosition(bool softStop) override;
    void stopAtNeedleTop(bool softStop) override;

    void onKickbackWindow(bool inWindow) override;
    void onChangeMaxSpeed() override { m_chart.trigger(toChangeMaxSpeed_CUpperShaftControlSWC_Event); }
    void onConditionsFailed() override { m_chart.trigger(toConditionsFailed_CUpperShaftControlSWC_Event); }
    void onConditionsOk() override { m_chart.trigger(toConditionsOk_CUpperShaftControlSWC_Event); }
    void onDisableStart() override { m_chart.trigger(toDisableStart_CUpperShaftControlSWC_Event); }
    void onEnableStart() override { m_chart.trigger(toEnableStart_CUpperShaftControlSWC_Event); }
    void onMSSAbort() override { m_chart.trigger(toMSSAbort_CUpperShaftControlSWC_Event); }
    void onMSSChange() override { m_chart.trigger(toMSSChange_CUpperShaftControlSWC_Event); }
    void onMSSKickback() override { m_chart.trigger(toMSSKickback_CUpperShaftControlSWC_Event); }
    void onMSSKickbackEnd() override { m_chart.trigger(toMSSKickbackEnd_CUpperShaftControlSWC_Event); }
    void onMSSStart() override { m_chart.trigger(toMSSStart_CUpperShaftControlSWC_Event); }
    void onMSSStop() override { m_chart.trigger(toMSSStop_CUpperShaftControlSWC_Event); }
    void onMSSStopNozero() override { m_chart.trigger(toMSSStopNozero_CUpperShaftControlSWC_Event); }
    void onPresserFootIsDown() override { m_chart.trigger(toPresserFootIsDown_CUpperShaftControlSWC_Event); }
    void onPresserFootIsUp() override { m_chart.trigger(toPresserFootIsUp_CUpperShaftControlSWC_Event); }
    void onScriptFailed() override { m_chart.trigger(toScriptFailed_CUpperShaftControlSWC_Event); }
    void onScriptOk() override { m_chart.trigger(toScriptOk_CUpperShaftControlSWC_Event); }
    void onStartAccept() override { m_chart.trigger(toStartAccept_CUpperShaftControlSWC_Event); }
    void onStop() override { m_chart.trigger(toStop_CUpperShaftControlSWC_Event); }
    void onUMSControlLost() override { m_chart.trigger(toUMSControlLost_CUpperShaftControlSWC_Event); }
    void onUMSResultSoftStop() override { m_chart.trigger(toUMSResultSoftStop_CUpperShaftControlSWC_Event); }
    void onUMSResultStart() override { m_chart.trigger(toUMSResultStart_CUpperShaftControlSWC_Event); }
    void onUMSResultStop() override { m_chart.trigger(toUMSResultStop_CUpperShaftControlSWC_Event); }

    // The sensor's speed between MinMSSSpeed and the mode's maximum, capped by SEW_MAX_SPEED and
    // KVD_PRESSER_FOOT_SPEED_MAX where they are published.
    std::uint32_t getMSSSpeed() override;
    // The smaller of the published SEW_SPEED_LIMIT and KVD_SPEED_LIMIT; one of them must be.
    std::uint32_t getMaxSpeed() override;
    // The limit asked for, unless fading holds the fading speed; always re-sends the speed.
    void limitSpeed(std::uint32_t rpm) override;
    // Activates the sensor with its start/stop key enabled (MSSI::eMSSOrder_ActivateWithKey).
    void reportStartToMSS() override { activateMSSWithKey(); }
    // Asks for the opposite of the needle-stop position last published.
    void onMsgMSSToggleStopPosition(MSSI::CMsgMSSToggleStopPosition* message) override;

    EState getState() const { return m_chart.current(); }
    const char* getStateName(EState state) const { return m_chart.nameOf(state); }

private:
    using Chart = FWK::CTableStatechart<CUpperShaftControlSWC, EState>;

    // Ends the run at the window; a soft stop is refused with an Error trace.
    void stopAt(const char* window, bool softStop);

    static const Chart::StateRow kStates[];
    static std::vector<Chart::Row> transitions(const Chart& chart);
    Chart m_chart;
    CSpeedOverride m_fadingOverride;
};

} // namespace USC
