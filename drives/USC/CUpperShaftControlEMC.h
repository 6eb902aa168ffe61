#pragma once
// The upper-shaft controller of the embroidery mode: runs the start script and the start condition
// check before the shaft turns at the pedal's speed under the embroidery speed limits, stops it in
// a stop window, and lets the embroidery side soft-stop it at the needle top and resume it (after
// the resume script), also across a sub-mode. Created by the manager for control type 1. Thread:
// the owner thread that constructs it; every entry point dispatches at once on it.
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/USC/CUpperShaftControl.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwTableStatechart.h"

#include <cstdint>

namespace USC {

// The window the embroidery side's stops go to.
extern const char* const kEmcNeedleStopTop; // "EMC_NeedleStopTop"

class CUpperShaftControlEMC : public FwReactive,
                              public CUpperShaftControl,
                              public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartReceiver {
public:
    enum EEvent : std::int32_t {
        toChangeMaxSpeed_CUpperShaftControlEMC_Event = 31000,
        toConditionsFailed_CUpperShaftControlEMC_Event,
        toConditionsOk_CUpperShaftControlEMC_Event,
        toDisableStart_CUpperShaftControlEMC_Event,
        toEnableStart_CUpperShaftControlEMC_Event,
        toEnterSubmode_CUpperShaftControlEMC_Event,
        toLeaveSubmode_CUpperShaftControlEMC_Event,
        toMSSAbort_CUpperShaftControlEMC_Event,
        toMSSChange_CUpperShaftControlEMC_Event,
        toMSSStart_CUpperShaftControlEMC_Event,
        toMSSStop_CUpperShaftControlEMC_Event,
        toRecDisableStart_CUpperShaftControlEMC_Event,
        toRecEnableStart_CUpperShaftControlEMC_Event,
        toResumeSoftStop_CUpperShaftControlEMC_Event,
        toScriptFailed_CUpperShaftControlEMC_Event,
        toScriptOk_CUpperShaftControlEMC_Event,
        toSoftStop_CUpperShaftControlEMC_Event,
        toStop_CUpperShaftControlEMC_Event,
        toUMSResultSoftStop_CUpperShaftControlEMC_Event,
        toUMSResultStart_CUpperShaftControlEMC_Event,
        toUMSResultStop_CUpperShaftControlEMC_Event, // 31020
    };

    // The states (see the tables in the .cpp); the composite ones are never the current state.
    enum EState : std::int32_t {
        ROOT,
        MSSFailed,
        init,
        active,
        stop,
        moving,
        waitCondition,
        runScript,
        runScriptOnAbort,
        checkStartConditions,
        MSSStop,
        run,
        posMSS,
        posEMC,
        soft,
        posSoft,
        softstop,
        submode,
        stoppedInSubmode,
        resumeToStop,
        waitCondSoft,
        resumeScript,
        waitStopScript,
        waitScriptSoft,
        scriptStopped,
    };

    // Builds the controller on the owner thread (not the framework's main thread), loads the start
    // and resume scripts and starts the statechart, which activates the sensor.
    explicit CUpperShaftControlEMC(FwThread* ownerThread);
    ~CUpperShaftControlEMC() override;

    // Embroidery has no fading: stopFading is a caller's error, startFading does nothing.
    void stopFading() override;
    void startFading() override {}
    // Gives the start permission and resumes a soft stop.
    void resume() override;
    // Embroidery stops at the needle top only: the other two are a caller's error.
    void stopAtNeedleBottom(bool softStop) override;
    void stopAtPreselectedPosition(bool softStop) override;
    // From now on every stop of this controller goes to "EMC_NeedleStopTop".
    void stopAtNeedleTop(bool softStop) override;
    // The smallest of the published EBY_SPEED_LIMIT, KVD_SPEED_LIMIT and
    // KVD_PRESSER_FOOT_SPEED_MAX; with none published, MinMSSSpeed (see NOTE 1 in the .cpp).
    std::uint32_t getMaxSpeed() override;
    // Activates the sensor with its start/stop key (MSSI::eMSSOrder_ActivateWithKey).
    void reportStartToMSS() override { activateMSSWithKey(); }

    void onChangeMaxSpeed() override { m_chart.trigger(toChangeMaxSpeed_CUpperShaftControlEMC_Event); }
    void onConditionsFailed() override { m_chart.trigger(toConditionsFailed_CUpperShaftControlEMC_Event); }
    void onConditionsOk() override { m_chart.trigger(toConditionsOk_CUpperShaftControlEMC_Event); }
    void onDisableStart() override { m_chart.trigger(toDisableStart_CUpperShaftControlEMC_Event); }
    void onEnableStart() override { m_chart.trigger(toEnableStart_CUpperShaftControlEMC_Event); }
    void onEnterSubmode() override { m_chart.trigger(toEnterSubmode_CUpperShaftControlEMC_Event); }
    void onLeaveSubmode() override { m_chart.trigger(toLeaveSubmode_CUpperShaftControlEMC_Event); }
    void onMSSAbort() override { m_chart.trigger(toMSSAbort_CUpperShaftControlEMC_Event); }
    void onMSSChange() override { m_chart.trigger(toMSSChange_CUpperShaftControlEMC_Event); }
    void onMSSStart() override { m_chart.trigger(toMSSStart_CUpperShaftControlEMC_Event); }
    void onMSSStop() override { m_chart.trigger(toMSSStop_CUpperShaftControlEMC_Event); }
    void onScriptFailed() override { m_chart.trigger(toScriptFailed_CUpperShaftControlEMC_Event); }
    void onScriptOk() override { m_chart.trigger(toScriptOk_CUpperShaftControlEMC_Event); }
    void onStop() override { m_chart.trigger(toStop_CUpperShaftControlEMC_Event); }
    void onUMSResultSoftStop() override { m_chart.trigger(toUMSResultSoftStop_CUpperShaftControlEMC_Event); }
    void onUMSResultStart() override { m_chart.trigger(toUMSResultStart_CUpperShaftControlEMC_Event); }
    void onUMSResultStop() override { m_chart.trigger(toUMSResultStop_CUpperShaftControlEMC_Event); }

    void onMsgUMSDisableStart(UMSI::CMsgUMSDisableStart* message) override;

    EState getState() const { return m_chart.current(); }
    const char* getStateName(EState state) const { return m_chart.nameOf(state); }

private:
    using Chart = FWK::CTableStatechart<CUpperShaftControlEMC, EState>;

    // The soft move to the stop window at the positioning speed; recorded.
    void moveSoftToStopWindow();
    // To "EMC_NeedleStopTop" at the drive's current speed; not recorded, the core still sees its end.
    void moveToEmcStopWindow(std::uint32_t rotations);
    // From the soft stop to the stop window without soft stop; recorded.
    void resumeToStopWindow();
    // Asks a running start script to end ("$abort" = 1.0).
    void abortStartScript();

    static const Chart::StateRow kStates[];
    static std::vector<Chart::Row> transitions(const Chart& chart);
    Chart m_chart;
};

} // namespace USC
