#pragma once
// The upper-shaft controller of sewing with the stitch regulator. It does not turn the shaft
// itself: once the start conditions hold it tells the regulator to sew (CMsgASLSew 1 after a pedal
// start, 2 after a start/stop key start), tells it to stop (0, or 3 after a run condition failed)
// and rests again when the regulator reports the end of the order it sent last
// (CMsgASLSewResult). It moves the drive only for the kickback. Created by the manager for control
// type 2. Thread: the owner thread that constructs it; every entry point dispatches at once on it.
#include "drives/USC/CUpperShaftControl.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwTableStatechart.h"
#include "machine/ASLI/CMsgASLSew.h"
#include "machine/ASLI/CMsgASLSewResult.h"

#include <cstdint>

namespace USC {

class CUpperShaftControlZRL : public FwReactive,
                              public ASLI::CMsgASLSew::CMsgASLSewSender,
                              public ASLI::CMsgASLSewResult::CMsgASLSewResultReceiver,
                              public CUpperShaftControl {
public:
    enum EEvent : std::int32_t {
        toASLStop_CUpperShaftControlZRL_Event = 31000,
        toConditionsFailed_CUpperShaftControlZRL_Event,
        toConditionsOk_CUpperShaftControlZRL_Event,
        toKickBackNeedleDown_CUpperShaftControlZRL_Event,
        toKickBackNeedleUp_CUpperShaftControlZRL_Event,
        toMSSAbort_CUpperShaftControlZRL_Event,
        toMSSKickback_CUpperShaftControlZRL_Event,
        toMSSKickbackEnd_CUpperShaftControlZRL_Event,
        toMSSStart_CUpperShaftControlZRL_Event,
        toMSSStop_CUpperShaftControlZRL_Event,
        toScriptFailed_CUpperShaftControlZRL_Event,
        toScriptOk_CUpperShaftControlZRL_Event,
        toStop_CUpperShaftControlZRL_Event,
        toUMSResultStop_CUpperShaftControlZRL_Event, // 31013
    };

    // The states (see the tables in the .cpp); the composite ones are never the current state.
    enum EState : std::int32_t {
        ROOT,
        MSSFailed,
        Init,
        active,
        stop,
        moving,
        waitCondition,
        runScript,
        checkStartConditions,
        speed,
        posSWC,
        posMSS,
        kickback,
        waitPos,
        waitEnd,
        kickback_runScript,
        runKickback,
        kbCondition,
    };

    // The regulator's orders.
    enum ESewCommand : std::int32_t { eSewStop = 0, eSewPedalStart = 1, eSewKeyStart = 2, eSewStopConditionFailed = 3 };
    // The wait in waitEnd after a kickback move.
    static constexpr std::int32_t kWaitEndTimeoutId = 1;
    static constexpr std::int32_t kWaitEndMs = 500;
    static constexpr std::uint16_t kZrlNeedleStopIsUp = 260; // ZRL_NEEDLE_STOP_POSITION_IS_UP

    // Builds the controller on the owner thread, loads the start and kickback scripts and starts
    // the statechart, which activates the sensor.
    explicit CUpperShaftControlZRL(FwThread* ownerThread);
    ~CUpperShaftControlZRL() override;

    // The regulator sets the speed: fading, resume and speed limits have no part here.
    void stopFading() override {}
    void startFading() override {}
    void resume() override {}
    void setMaxSpeed(std::uint32_t) override {}
    // Each asks the regulator to stop, whatever softStop; the stop window stays.
    void stopAtNeedleBottom(bool) override { onStop(); }
    void stopAtPreselectedPosition(bool) override { onStop(); }
    void stopAtNeedleTop(bool) override { onStop(); }

    // In the kickback window the needle is down: the reverse of the sewing mode.
    void onKickbackWindow(bool inWindow) override;
    void onChangeMaxSpeed() override {}
    void onConditionsFailed() override { m_chart.trigger(toConditionsFailed_CUpperShaftControlZRL_Event); }
    void onConditionsOk() override { m_chart.trigger(toConditionsOk_CUpperShaftControlZRL_Event); }
    void onMSSAbort() override { m_chart.trigger(toMSSAbort_CUpperShaftControlZRL_Event); }
    void onMSSKickback() override { m_chart.trigger(toMSSKickback_CUpperShaftControlZRL_Event); }
    void onMSSKickbackEnd() override { m_chart.trigger(toMSSKickbackEnd_CUpperShaftControlZRL_Event); }
    void onMSSStart() override { m_chart.trigger(toMSSStart_CUpperShaftControlZRL_Event); }
    void onMSSStop() override { m_chart.trigger(toMSSStop_CUpperShaftControlZRL_Event); }
    void onScriptFailed() override { m_chart.trigger(toScriptFailed_CUpperShaftControlZRL_Event); }
    void onScriptOk() override { m_chart.trigger(toScriptOk_CUpperShaftControlZRL_Event); }
    void onStop() override { m_chart.trigger(toStop_CUpperShaftControlZRL_Event); }
    void onUMSResultStop() override { m_chart.trigger(toUMSResultStop_CUpperShaftControlZRL_Event); }

    std::uint32_t getMaxSpeed() override { return 0; }
    void runAtMSSSpeed(std::uint32_t) override {}
    void positionToStopWindow(bool) override {}
    // Activates the sensor with its start/stop key enabled (MSSI::eMSSOrder_ActivateWithKey).
    void reportStartToMSS() override { activateMSSWithKey(); }

    // Start (1 pedal, 2 key), stop (0) and kickback (6, whatever the Value); other States are
    // ignored, so speed changes have no effect.
    void onMsgMSSSet(MSSI::CMsgMSSSet* message) override;
    // Every result steps the machine-state observer; the stop of the controller's own kickback
    // move ends the kickback.
    void onMsgUMSResult(UMSI::CMsgUMSResult* message) override;
    // Asks for the opposite of the ZRL needle-stop position last published.
    void onMsgMSSToggleStopPosition(MSSI::CMsgMSSToggleStopPosition* message) override;
    // Result 1 for the order sent last ends the run.
    void onMsgASLSewResult(ASLI::CMsgASLSewResult* message) override;

    EState getState() const { return m_chart.current(); }
    std::int32_t getASLSewId() const { return m_aslSewId; }
    bool isStartedByPedal() const { return m_startedByPedal; }

private:
    using Chart = FWK::CTableStatechart<CUpperShaftControlZRL, EState>;

    void sendToRegulator(ESewCommand command);
    void startRegulator() { sendToRegulator(m_startedByPedal ? eSewPedalStart : eSewKeyStart); }

    std::int32_t m_aslSewId = 0;
    bool m_startedByPedal = true;
    static const Chart::StateRow kStates[];
    static std::vector<Chart::Row> transitions(const Chart& chart);
    Chart m_chart;
};

} // namespace USC
