#pragma once
// The upper-shaft controller of the pen-painting tool: after its condition checks it moves the
// shaft only between the windows "PW_NeedleDown" and "PW_NeedleUp" at speed 100, as the embroidery
// side's stop and resume ask, and reports started and stopped from the window reports itself.
// Created by the manager for control type 3. Thread: the owner thread that constructs it; every
// entry point dispatches at once on it.
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "drives/USC/CUpperShaftControl.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwTableStatechart.h"

#include <cstdint>
#include <string>

namespace USC {

class CUpperShaftControlQuindarel : public FwReactive,
                                    public CUpperShaftControl,
                                    public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartReceiver,
                                    public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    enum EEvent : std::int32_t {
        toChangeMaxSpeed_CUpperShaftControlQuindarel_Event = 31000,
        toConditionsFailed_CUpperShaftControlQuindarel_Event,
        toConditionsOk_CUpperShaftControlQuindarel_Event,
        toDisableStart_CUpperShaftControlQuindarel_Event,
        toEnableStart_CUpperShaftControlQuindarel_Event,
        toEnterNeedleDownWindow_CUpperShaftControlQuindarel_Event,
        toEnterNeedleUpWindow_CUpperShaftControlQuindarel_Event,
        toEnterSubmode_CUpperShaftControlQuindarel_Event,
        toLeaveNeedleDownWindow_CUpperShaftControlQuindarel_Event,
        toLeaveNeedleUpWindow_CUpperShaftControlQuindarel_Event,
        toLeaveSubmode_CUpperShaftControlQuindarel_Event,
        toMSSAbort_CUpperShaftControlQuindarel_Event,
        toMSSChange_CUpperShaftControlQuindarel_Event,
        toMSSStart_CUpperShaftControlQuindarel_Event,
        toMSSStop_CUpperShaftControlQuindarel_Event,
        toRecDisableStart_CUpperShaftControlQuindarel_Event,
        toRecEnableStart_CUpperShaftControlQuindarel_Event,
        toResumeSoftStop_CUpperShaftControlQuindarel_Event,
        toScriptFailed_CUpperShaftControlQuindarel_Event,
        toScriptOk_CUpperShaftControlQuindarel_Event,
        toSoftStop_CUpperShaftControlQuindarel_Event,
        toStop_CUpperShaftControlQuindarel_Event,
        toTimerReceived_CUpperShaftControlQuindarel_Event, // 31022
    };

    // The states (see the tables in the .cpp); the composite ones are never the current state.
    enum EState : std::int32_t {
        ROOT,
        MMSFailed,
        Init,
        Active,
        Stop,
        Moving,
        CheckConditions,
        InitialConditions,
        StartConditions,
        WaitCondSoft,
        Run,
        PosNeedleDown,
        NeedleDown,
        SoftStop,
        PosNeedleUp,
        NeedleUp,
        PosStop,
    };

    // The extra condition set checked before the start set.
    static constexpr const char* kInitialCheck = "EBY_InitialCheckQuindarelMode";
    // How long the start set has to be fulfilled before it is released and the checks begin anew.
    static constexpr std::uint32_t kStartConditionMs = 1000;
    // The speed of every move.
    static constexpr std::uint32_t kMoveSpeed = 100;

    // Builds the controller on the owner thread (not the framework's main thread), watches both
    // windows and starts the statechart, which activates the sensor.
    explicit CUpperShaftControlQuindarel(FwThread* ownerThread);
    ~CUpperShaftControlQuindarel() override;

    // Fading and the other stop positions mean nothing here.
    void stopFading() override {}
    void startFading() override {}
    void stopAtNeedleBottom(bool) override {}
    void stopAtPreselectedPosition(bool) override {}
    // Moves the needle down again after a soft stop; the start permission is not touched.
    void resume() override { m_chart.trigger(toResumeSoftStop_CUpperShaftControlQuindarel_Event); }
    // A soft stop holds the needle up; a stop ends the cycle with the needle up.
    void stopAtNeedleTop(bool softStop) override;
    std::uint32_t getMaxSpeed() override { return 1000; }
    // Activates the sensor with its start/stop key (MSSI::eMSSOrder_ActivateWithKey).
    void reportStartToMSS() override { activateMSSWithKey(); }

    void onChangeMaxSpeed() override { m_chart.trigger(toChangeMaxSpeed_CUpperShaftControlQuindarel_Event); }
    void onConditionsFailed() override { m_chart.trigger(toConditionsFailed_CUpperShaftControlQuindarel_Event); }
    void onConditionsOk() override { m_chart.trigger(toConditionsOk_CUpperShaftControlQuindarel_Event); }
    void onDisableStart() override { m_chart.trigger(toDisableStart_CUpperShaftControlQuindarel_Event); }
    void onEnableStart() override { m_chart.trigger(toEnableStart_CUpperShaftControlQuindarel_Event); }
    void onEnterSubmode() override { m_chart.trigger(toEnterSubmode_CUpperShaftControlQuindarel_Event); }
    void onLeaveSubmode() override { m_chart.trigger(toLeaveSubmode_CUpperShaftControlQuindarel_Event); }
    void onMSSAbort() override { m_chart.trigger(toMSSAbort_CUpperShaftControlQuindarel_Event); }
    void onMSSChange() override { m_chart.trigger(toMSSChange_CUpperShaftControlQuindarel_Event); }
    void onMSSStart() override { m_chart.trigger(toMSSStart_CUpperShaftControlQuindarel_Event); }
    void onMSSStop() override { m_chart.trigger(toMSSStop_CUpperShaftControlQuindarel_Event); }
    void onScriptFailed() override { m_chart.trigger(toScriptFailed_CUpperShaftControlQuindarel_Event); }
    void onScriptOk() override { m_chart.trigger(toScriptOk_CUpperShaftControlQuindarel_Event); }
    void onStop() override { m_chart.trigger(toStop_CUpperShaftControlQuindarel_Event); }
    void onTimerReceived() override { m_chart.trigger(toTimerReceived_CUpperShaftControlQuindarel_Event); }
    // The drive's results end no wait of their own: the window reports do.
    void onUMSResultSoftStop() override {}
    void onUMSResultStart() override {}
    void onUMSResultStop() override {}
    // A move answered as finished without ever being under way stood in its window already: that
    // counts as the window reached (see NOTE 1 in the .cpp).
    void onMsgUMSResult(UMSI::CMsgUMSResult* message) override;

    void onMsgUMSDisableStart(UMSI::CMsgUMSDisableStart* message) override;
    void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message) override;

    EState getState() const { return m_chart.current(); }
    const char* getStateName(EState state) const { return m_chart.nameOf(state); }

private:
    using Chart = FWK::CTableStatechart<CUpperShaftControlQuindarel, EState>;

    // The Warning trace of a state's entry.
    void traceEntry(EState state) const;

    // The moves, at kMoveSpeed and recorded.
    void moveNeedleDown();
    void moveNeedleUp(bool softStop);
    // The shorter way to the needle-up window.
    void moveNeedleUpShortest(bool softStop);
    void move(const std::string& window, bool softStop, std::int32_t direction);

    const std::string m_needleDownWindow = "PW_NeedleDown";
    const std::string m_needleUpWindow = "PW_NeedleUp";
    // Whether the drive reported the current move under way.
    bool m_moveUnderWay = false;
    static const Chart::StateRow kStates[];
    static std::vector<Chart::Row> transitions(const Chart& chart);
    Chart m_chart;
};

} // namespace USC
