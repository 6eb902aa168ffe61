/*
 * Runs one sewing order as a statechart fed by queued events. Public requests and the callbacks of
 * foot commands, drive and timer post an event; onEvent finds its row in the table, and the row's
 * action or the new state's entry sends the next move order or command, whose answer is the next
 * event. m_remainingSecuringStitches, m_mainDriveBlocked and m_stopResult carry results from one
 * state to later ones. Shaft and stop measurement finish independently, so the stopping states
 * collect both before the requester gets its report and finish is called.
 */
#include "machine/ASL/CSewWithZrl.h"

#include "framework/statecharts/FwStateMachine.h"
#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CGetSensorData.h"
#include "machine/ASL/CStartMeasurement.h"
#include "machine/ASL/CStopMeasurement.h"
#include "machine/ASL/CZRLWriter.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/AddSimple.h"

#include <string>
#include <utility>

namespace ASL {

namespace {

constexpr const char* kOneShotWindow = "ASL_OneShot";
constexpr const char* kNeedleStopBottom = "USC_NeedleStopBottom";
constexpr const char* kNeedleStopTop = "USC_NeedleStopTop";
constexpr const char* kBigWindow = "USCT_BigWindow";
// Revolutions per minute, like the securing-stitch speed, since both reach the drive through the
// speed argument of move.
constexpr std::uint32_t kPositioningSpeed = 100;

void traceInfo(const std::string& text)
{
    g_trace.line(TCSI::kTraceInfo, text);
}

const char* resultName(std::uint8_t result)
{
    switch (result) {
    case CSewWithZrl::eStopDone:
        return "Done";
    case CSewWithZrl::eStopFailed:
        return "Failed";
    default:
        // eStopNone would read as Timeout too; keepStopAnswer calls this only after storing the
        // answer of a done, failed or time-out event.
        return "Timeout";
    }
}

} // namespace

// ROOT > working (default), terminationPrepared; working > sewingStartStitch (default),
// zrlSewing, zrlStoppingSewing, ZRLSewingCancelled; sewingStartStitch > zrlSewingIdle (default),
// sewingStartStitches, stopping; zrlSewing > startingMeasurement (default), sewingActive,
// sewingPassive, stopping; zrlStoppingSewing > sewingSecuringStitches, positioningNeedle,
// waitingForStopMeasurementExecution, disablingSecurityCircuit, its default chosen on entry.
class CSewWithZrl::CStatechart {
public:
    using Sew = CSewWithZrl;
    using Leaf = FWK::CLeaf<Sew>;
    using Composite = FWK::COrState<Sew>;

    // Members are initialised in declaration order, so root and each composite come before the
    // states built on them; keep that order when adding one. Only leaves get Sew::onEvent, because
    // the one table it searches also holds the rows of the surrounding states. The table points
    // into this object, so a copied chart would still refer to the states of the first.
    explicit CStatechart(Sew* owner)
        : working(owner, &root, {}), terminationPrepared(owner, &root, &root, {}),
          sewingStartStitch(owner, &working, {}), zrlSewing(owner, &working, {nullptr, &Sew::enterZrlSewing}),
          zrlStoppingSewing(owner, &working, {nullptr, &Sew::enterZrlStoppingSewing}),
          zrlSewingCancelled(owner, &working, &root, {&Sew::onEvent, &Sew::enterZrlSewingCancelled}),
          zrlSewingIdle(owner, &sewingStartStitch, &root, {&Sew::onEvent, &Sew::enterZrlSewingIdle}),
          sewingStartStitches(owner, &sewingStartStitch, &root, {&Sew::onEvent, &Sew::enterSewingStartStitches}),
          startStitchStopping(owner, &sewingStartStitch, &root, {&Sew::onEvent, &Sew::enterStartStitchStopping}),
          startingMeasurement(owner, &zrlSewing, &root, {&Sew::onEvent, &Sew::enterStartingMeasurement}),
          sewingActive(owner, &zrlSewing, &root, {&Sew::onEvent, &Sew::enterSewingActive}),
          sewingPassive(owner, &zrlSewing, &root, {&Sew::onEvent, &Sew::enterSewingPassive, &Sew::exitSewingPassive}),
          stopping(owner, &zrlSewing, &root, {&Sew::onEvent, &Sew::enterStopping}),
          sewingSecuringStitches(owner, &zrlStoppingSewing, &root, {&Sew::onEvent, &Sew::enterSewingSecuringStitches}),
          positioningNeedle(owner, &zrlStoppingSewing, &root, {&Sew::onEvent, &Sew::enterPositioningNeedle}),
          waitingForStopMeasurementExecution(owner, &zrlStoppingSewing, &root,
                                             {&Sew::onEvent, &Sew::enterWaitingForStopMeasurementExecution}),
          disablingSecurityCircuit(owner, &zrlStoppingSewing, &root,
                                   {&Sew::onEvent, &Sew::enterDisablingSecurityCircuit})
    {
        root.setDefault(&working);
        working.setDefault(&sewingStartStitch);
        sewingStartStitch.setDefault(&zrlSewingIdle);
        zrlSewing.setDefault(&startingMeasurement);
        // Only a starting value: enterZrlStoppingSewing chooses the default anew on each entry.
        zrlStoppingSewing.setDefault(&waitingForStopMeasurementExecution);
    }

    FWK::CRootState root;
    Composite working;
    Leaf terminationPrepared;
    Composite sewingStartStitch;
    Composite zrlSewing;
    Composite zrlStoppingSewing;
    Leaf zrlSewingCancelled; // ZRLSewingCancelled
    Leaf zrlSewingIdle;
    Leaf sewingStartStitches;
    Leaf startStitchStopping; // stopping of sewingStartStitch
    Leaf startingMeasurement;
    Leaf sewingActive;
    Leaf sewingPassive;
    Leaf stopping; // stopping of zrlSewing
    Leaf sewingSecuringStitches;
    Leaf positioningNeedle;
    Leaf waitingForStopMeasurementExecution;
    Leaf disablingSecurityCircuit;

    // The leaves' rows before those of the states around them: stopping, ZRLSewingCancelled and
    // waitingForStopMeasurementExecution take the stop measurement's answer themselves. A
    // position reached while a start or securing stitch is left sews the next one and stays.
    const FWK::CTransition<Sew> table[47] = {
        {&zrlSewingIdle, kStart, &Sew::isShotMode, &Sew::startStitch, &sewingStartStitches},
        {&zrlSewingIdle, kStart, nullptr, &Sew::startContinuousSewing, &zrlSewing},
        {&sewingStartStitches, kAtPosition, &Sew::isSecuringStitchLeft, &Sew::sewNextSecuringStitch},
        {&sewingStartStitches, kAtPosition, nullptr, &Sew::endStartStitches, &zrlSewing},
        {&sewingStartStitches, kBlocked, nullptr, &Sew::reportBlockedStart, &zrlSewingIdle},
        {&sewingStartStitches, kStop, nullptr, &Sew::doStop, &startStitchStopping},
        {&startStitchStopping, kAtPosition, nullptr, &Sew::stoppedSewingWithZrl, &zrlSewingIdle},
        {&startStitchStopping, kBlocked, nullptr, &Sew::reportBlockedStart, &zrlSewingIdle},
        {&startingMeasurement, kDone, nullptr, &Sew::startSensorData, &sewingActive},
        {&startingMeasurement, kStop, nullptr, &Sew::stopOnRequest, &stopping},
        {&startingMeasurement, kBlocked, nullptr, nullptr, &zrlStoppingSewing},
        {&sewingActive, kDone, nullptr, &Sew::runSensorData},
        {&sewingActive, kNotMoved, nullptr, &Sew::runSensorData, &sewingPassive},
        {&sewingActive, kStop, nullptr, &Sew::stopOnRequest, &stopping},
        // The count stays: the stitches follow once the shaft stands.
        {&sewingActive, kSecuringStitches, nullptr, &Sew::doStop, &stopping},
        {&sewingActive, kBlocked, nullptr, &Sew::stopMeasurementBlocked, &zrlStoppingSewing},
        {&sewingPassive, kDone, nullptr, &Sew::runSensorData, &sewingActive},
        // Within sewingPassive the switch-off timer keeps running.
        {&sewingPassive, kNotMoved, nullptr, &Sew::runSensorData},
        {&sewingPassive, kTimeElapsed, nullptr, &Sew::switchOff, &stopping},
        {&sewingPassive, kStop, nullptr, &Sew::stopOnRequest, &stopping},
        {&sewingPassive, kSecuringStitches, nullptr, &Sew::doStop, &stopping},
        {&sewingPassive, kBlocked, nullptr, &Sew::stopMeasurementBlocked, &zrlStoppingSewing},
        {&stopping, kDone, nullptr, &Sew::keepStopAnswerStopping},
        {&stopping, kFailed, nullptr, &Sew::keepStopAnswerStopping},
        {&stopping, kTimeout, nullptr, &Sew::keepStopAnswerStopping},
        {&stopping, kAtPosition, nullptr, nullptr, &zrlStoppingSewing},
        {&zrlSewing, kTimeout, nullptr, nullptr, &zrlSewingCancelled},
        {&zrlSewing, kFailed, nullptr, nullptr, &zrlSewingCancelled},
        {&sewingSecuringStitches, kAtPosition, &Sew::isSecuringStitchLeft, &Sew::sewNextSecuringStitch},
        {&sewingSecuringStitches, kAtPosition, nullptr, &Sew::traceSecuringStitchCheck, &positioningNeedle},
        {&sewingSecuringStitches, kStop, nullptr, nullptr, &positioningNeedle},
        {&sewingSecuringStitches, kBlocked, nullptr, nullptr, &waitingForStopMeasurementExecution},
        {&positioningNeedle, kAtPosition, nullptr, nullptr, &waitingForStopMeasurementExecution},
        {&positioningNeedle, kBlocked, nullptr, nullptr, &waitingForStopMeasurementExecution},
        {&waitingForStopMeasurementExecution, kDone, nullptr, &Sew::storeStopAnswer, &disablingSecurityCircuit},
        {&waitingForStopMeasurementExecution, kFailed, nullptr, &Sew::storeStopAnswer, &disablingSecurityCircuit},
        {&waitingForStopMeasurementExecution, kTimeout, nullptr, &Sew::storeStopAnswer, &disablingSecurityCircuit},
        // The answer came already (see the state's entry).
        {&waitingForStopMeasurementExecution, kStop, nullptr, nullptr, &disablingSecurityCircuit},
        {&disablingSecurityCircuit, kAtPosition, nullptr, &Sew::stoppedSewingWithZrl, &sewingStartStitch},
        // Internal: the stop measurement's answer while the shaft is still moved.
        {&zrlStoppingSewing, kDone, nullptr, &Sew::keepStopAnswerStoppingSewing},
        {&zrlStoppingSewing, kFailed, nullptr, &Sew::keepStopAnswerStoppingSewing},
        {&zrlStoppingSewing, kTimeout, nullptr, &Sew::keepStopAnswerStoppingSewing},
        {&zrlSewingCancelled, kDone, nullptr, &Sew::keepStopAnswerCancelled},
        {&zrlSewingCancelled, kFailed, nullptr, &Sew::keepStopAnswerCancelled},
        {&zrlSewingCancelled, kTimeout, nullptr, &Sew::keepStopAnswerCancelled},
        {&zrlSewingCancelled, kAtPosition, nullptr, nullptr, &zrlStoppingSewing},
        {&working, evASLDoPrepareTerminate::kId, nullptr, nullptr, &terminationPrepared},
    };

private:
    // The foot commands share these three answers, and the move orders share kAtPosition and
    // kBlocked. The event does not tell which order it answers; the active state does. kDone means
    // measurement started in startingMeasurement, one sensor-data cycle over in sewingActive, and
    // measurement stopped in stopping.
    static constexpr std::int32_t kDone = evASLCommandDone::kId;
    static constexpr std::int32_t kFailed = evASLCommandFailed::kId;
    static constexpr std::int32_t kTimeout = evASLCommandTimeout::kId;
    static constexpr std::int32_t kStart = evASLDoStart::kId;
    static constexpr std::int32_t kStop = evASLStopSewing::kId;
    static constexpr std::int32_t kAtPosition = evASLOnRunToPositionDone::kId;
    static constexpr std::int32_t kBlocked = evASLMainDriveBlocked::kId;
    static constexpr std::int32_t kNotMoved = evASLFabricNotMoved::kId;
    static constexpr std::int32_t kTimeElapsed = evASLTimeElapsed::kId;
    static constexpr std::int32_t kSecuringStitches = evASLSetSecuringStitches::kId;
};

CSewWithZrl::CSewWithZrl(CZRLReader* reader, CZRLWriter* writer, FwThread* thread)
    : FwReactive(thread), CZrlCommand(reader, writer), m_statechart(std::make_unique<CStatechart>(this))
{
    TCSI_ASSERT(thread != nullptr);
    setRootState(&m_statechart->root);
}

CSewWithZrl::~CSewWithZrl()
{
    // The chart is a member and is destroyed before the FwReactive base, so the base has to let go
    // of its root first; otherwise it would be left with a dangling pointer.
    setRootState(nullptr);
}

CSewWithZrl::State CSewWithZrl::getState() const
{
    const CStatechart& chart = *m_statechart;
    const std::pair<const FwState*, State> leaves[] = {
        {&chart.sewingStartStitches, State::sewingStartStitches},
        {&chart.startStitchStopping, State::startStitchStopping},
        {&chart.startingMeasurement, State::startingMeasurement},
        {&chart.sewingActive, State::sewingActive},
        {&chart.sewingPassive, State::sewingPassive},
        {&chart.stopping, State::stopping},
        {&chart.sewingSecuringStitches, State::sewingSecuringStitches},
        {&chart.positioningNeedle, State::positioningNeedle},
        {&chart.waitingForStopMeasurementExecution, State::waitingForStopMeasurementExecution},
        {&chart.disablingSecurityCircuit, State::disablingSecurityCircuit},
        {&chart.zrlSewingCancelled, State::zrlSewingCancelled},
        {&chart.terminationPrepared, State::terminationPrepared},
    };
    const FwState* active = chart.root.getActiveLeaf();
    // The idle leaf is not in the list and gets its value through the fallback. A new leaf needs
    // its own entry, or it is reported as idle.
    return FWK::valueOfLeaf(active, leaves, State::zrlSewingIdle);
}

void CSewWithZrl::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ZRL_SWITCH_OFF_TIME", m_switchOffTime);
    SERI::addSimple(context, "ZRL_NUMBER_OF_SECURING_STITCHES", m_numberOfSecuringStitches);
    SERI::addSimple(context, "ZRL_SEW_SECURING_STITCH_SPEED", m_securingStitchSpeed);
}

// ---- Operations ----

bool CSewWithZrl::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(FwReactive::startBehavior(), token);
}

void CSewWithZrl::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    // The row for this event belongs to working, so it is taken from any of its substates. No row
    // leads out of terminationPrepared: a later start or stop request changes nothing.
    post(new evASLDoPrepareTerminate(token));
}

void CSewWithZrl::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    traceInfo("CSewWithZrl: execute");
    setRequester(requester);
    setExecutor(executor);
    // These three belong to a single run. The count of securing stitches is deliberately not among
    // them: one loaded by setSecuringStitches before the run gives the number of start stitches in
    // shot mode.
    m_presserFootUp = false;
    m_mainDriveBlocked = false;
    m_stopResult = eStopNone;
    if (!sensorData().getStitchLength().has_value()) {
        // A sew order can be built by a script or on the PC link before any stitch length was
        // set: without one there is nothing to regulate to.
        g_trace.line(TCSI::kTraceError, "CSewWithZrl: no stitch length set, the sewing order fails");
        // Reported straight from here without an event, so a refused order does not move the
        // statechart.
        getRequester()->onCommandFailed();
        finish();
        return;
    }
    sensorData().reset();
    // zrlSewingIdle is the only state with rows for this event. isShotMode is asked when the event
    // is handled, so setShotMode still counts until then.
    post(new evASLDoStart);
}

void CSewWithZrl::stopSewing()
{
    post(new evASLStopSewing);
}

void CSewWithZrl::stopWithPresserFootUp()
{
    // Set before the event is posted, so the doStop it triggers already sees it. It holds until
    // the next execute, so positioningNeedle also puts the needle up.
    m_presserFootUp = true;
    stopSewing();
}

void CSewWithZrl::setSecuringStitches(bool enabled)
{
    if (!enabled) {
        // No event is needed: securing stitches under way end by themselves, because the next
        // kAtPosition finds the count at 0 and goes on to positioningNeedle.
        m_remainingSecuringStitches = 0;
        return;
    }
    m_remainingSecuringStitches = m_numberOfSecuringStitches;
    // Only sewingActive and sewingPassive have a row for this event. In other states just the
    // count is loaded.
    post(new evASLSetSecuringStitches);
}

// ---- Callbacks ----

void CSewWithZrl::onCommandDone()
{
    // Callbacks only queue an event. The transition runs when the event is handled, so an answer
    // that arrives during an action cannot change the state underneath it.
    post(new evASLCommandDone);
}

void CSewWithZrl::onCommandFailed()
{
    post(new evASLCommandFailed);
}

void CSewWithZrl::onCommandTimeout()
{
    post(new evASLCommandTimeout);
}

void CSewWithZrl::onFabricNotMoved()
{
    post(new evASLFabricNotMoved);
}

void CSewWithZrl::onModeIs(char mode)
{
    post(new evASLModeIs(mode));
}

void CSewWithZrl::onApplicationStarted()
{
    TCSI_ASSERT(false && "a sewing run starts no application");
}

void CSewWithZrl::onPageSizeIs(std::uint8_t)
{
    TCSI_ASSERT(false && "a sewing run asks for no page size");
}

void CSewWithZrl::onStreamReceived()
{
    post(new evASLCommandDone);
}

void CSewWithZrl::onReaderTimeout()
{
    traceInfo("onReaderTimeout");
    post(new evASLCommandTimeout);
}

void CSewWithZrl::onMsgUMSResult(UMSI::CMsgUMSResult* message)
{
    const std::int32_t state = message->getState();
    const std::int32_t reason = message->getReason();
    if (state == UMSI::eUMSResult_Finished) {
        post(new evASLOnRunToPositionDone);
        return;
    }
    if (state == UMSI::eUMSResult_UnderWay) {
        return;
    }
    // Checked before the switch because its default returns without a trace. Reason 9 with a
    // failed State is traced as an error here, while Reason 3 passes the check and is dropped
    // quietly below.
    if (state != UMSI::eUMSResult_Failed || reason < UMSI::eUMSError_None || reason > UMSI::eUMSError_Exception) {
        g_trace.line(TCSI::kTraceError, "onMsgUMSResult: unexpected State " + std::to_string(state) + " Reason " +
                                            std::to_string(reason) + " ignored");
        return;
    }
    const char* text = nullptr;
    switch (reason) {
    case UMSI::eUMSError_Blocking:
        text = "onMsgUMSResult: eUMSError_Blocking";
        break;
    case UMSI::eUMSError_Current:
        text = "onMsgUMSResult: eUMSError_Current";
        break;
    case UMSI::eUMSError_Startdisabled:
        text = "onMsgUMSResult: eUMSError_Startdisabled";
        break;
    case UMSI::eUMSError_Exception:
        text = "onMsgUMSResult: eUMSError_Exception";
        break;
    default:
        return; // none, replaced, upper-shaft safety
    }
    traceInfo(text);
    // Set at once, ahead of the event, so that doStop and switchOff send no further order even
    // while handling events queued earlier. The flag stays until the next execute.
    m_mainDriveBlocked = true;
    post(new evASLMainDriveBlocked);
}

void CSewWithZrl::onTimeout(MSGI::CMsgTimer*)
{
    post(new evASLTimeElapsed);
}

// ---- Statechart ----

std::int32_t CSewWithZrl::onEvent(std::int32_t eventId)
{
    // Where a state has two rows for one event, the guarded row stands first and the unguarded one
    // is its else; keep that order. With kAtPosition, sewingStartStitches sews on while
    // isSecuringStitchLeft holds and goes to zrlSewing otherwise.
    return FWK::takeTransition(*this, &m_statechart->root, m_statechart->table, eventId);
}

std::uint8_t CSewWithZrl::stopResultOf(std::int32_t eventId)
{
    switch (eventId) {
    case evASLCommandDone::kId:
        return eStopDone;
    case evASLCommandFailed::kId:
        return eStopFailed;
    case evASLCommandTimeout::kId:
        return eStopTimeout;
    default:
        return eStopNone;
    }
}

// ---- Entries and exits ----

void CSewWithZrl::enterZrlSewingIdle()
{
    traceInfo("sewingStartStitch: zrlSewingIdle");
}

void CSewWithZrl::enterSewingStartStitches()
{
    traceInfo("sewingStartStitch: sewingStartStitches");
}

void CSewWithZrl::enterStartStitchStopping()
{
    traceInfo("sewingStartStitch: stopping");
}

void CSewWithZrl::enterZrlSewing()
{
    traceInfo("zrlSewing");
    TCSI_ASSERT(m_startMeasurement != nullptr);
    // This object is the callback, so the answer returns as an event: kDone starts the sensor data
    // and sewingActive, while kFailed or kTimeout leads to ZRLSewingCancelled.
    runner().execute(m_startMeasurement, this);
}

void CSewWithZrl::enterStartingMeasurement()
{
    traceInfo("startingMeasurement");
}

void CSewWithZrl::enterSewingActive()
{
    traceInfo("sewingActive");
}

void CSewWithZrl::enterSewingPassive()
{
    traceInfo("sewingPassive");
    // Starts the full time on each entry. With 8000 ms, fabric that rests for 5 s, moves and rests
    // again gets another 8 s, because going back to sewingActive ends the first timer.
    startCyclicTimer(m_switchOffTime);
}

void CSewWithZrl::exitSewingPassive()
{
    // The timer is cyclic and would go on posting kTimeElapsed after the state is left.
    stopTimer();
}

void CSewWithZrl::enterStopping()
{
    traceInfo("stopping");
    // The shaft's stop order comes from the action of the transition (doStop or switchOff), so
    // only the measurement is ended here. Both may finish in either order: an early answer is kept
    // in m_stopResult, and after an early kAtPosition the answer is taken in zrlStoppingSewing.
    sensorData().deactivate();
    stopMeasurement();
}

void CSewWithZrl::enterZrlStoppingSewing()
{
    traceInfo("State: zrlStoppingSewing");
    // The order of the operands matters: with a blocked shaft, checkRemainingSecuringStitches must
    // not run, since it would order a stitch.
    const bool stitchesDone = m_mainDriveBlocked || checkRemainingSecuringStitches();
    // Otherwise checkRemainingSecuringStitches has just asked for a securing stitch.
    m_statechart->zrlStoppingSewing.setDefault(stitchesDone ? &m_statechart->waitingForStopMeasurementExecution
                                                            : &m_statechart->sewingSecuringStitches);
}

void CSewWithZrl::enterSewingSecuringStitches()
{
    traceInfo("sewingSecuringStitches");
}

void CSewWithZrl::enterPositioningNeedle()
{
    traceInfo("positioningNeedle");
    // A one-shot stitch ends in its own window, so the needle has to be brought to its stop
    // position again. Without securing stitches this state is skipped, as the earlier stop order
    // already chose the position.
    doStop();
}

void CSewWithZrl::enterWaitingForStopMeasurementExecution()
{
    traceInfo("waitingForStopMeasurementExecution");
    clearSecuringStitchRequest();
    // The stop measurement may have answered already: leave at once then.
    if (m_stopResult != eStopNone) {
        // The event that brought the answer was used up by a keepStopAnswer row, so nothing else
        // would lead out of this state. The stop event serves purely as the trigger for its kStop
        // row.
        post(new evASLStopSewing);
    }
}

void CSewWithZrl::enterDisablingSecurityCircuit()
{
    traceInfo("disablingSecurityCircuit");
    // The last order of the run: its kAtPosition reports to the requester and returns to
    // sewingStartStitch. It is the only move order here with softStop false.
    move(kBigWindow, false, 0, kPositioningSpeed);
}

void CSewWithZrl::enterZrlSewingCancelled()
{
    traceInfo("ZRLSewingCancelled");
    // Unlike the transitions into stopping, the rows that lead here have no action, so the entry
    // itself orders the shaft to stop. Its kAtPosition then leads to zrlStoppingSewing.
    doStop();
    sensorData().deactivate();
    stopMeasurement();
}

// ---- Actions of the transitions ----

void CSewWithZrl::startContinuousSewing()
{
    // Continuous sewing starts at once; the sensor-data command sets the speed from then on.
    traceInfo("CMsgUMSPositionWindowReachedReceiver::unregisterWindow(myPositionWindow);");
    move("", true, 0, kPositioningSpeed);
}

void CSewWithZrl::endStartStitches()
{
    traceSecuringStitchCheck();
    clearSecuringStitchRequest();
}

void CSewWithZrl::traceSecuringStitchCheck()
{
    traceInfo("checkRemainingSecuringStitches");
}

void CSewWithZrl::startSensorData()
{
    // Needed once per run. From then on each kDone or kNotMoved in sewingActive and sewingPassive
    // runs the command again, which keeps the cycle going until one of these states is left for
    // stopping.
    sensorData().activate();
    runSensorData();
}

void CSewWithZrl::stopOnRequest()
{
    // With the count at 0, zrlStoppingSewing passes over the securing stitches. The
    // kSecuringStitches rows call doStop alone for the opposite reason: they need the count.
    m_remainingSecuringStitches = 0;
    doStop();
}

void CSewWithZrl::switchOff()
{
    traceInfo("switchOffTime");
    if (!m_mainDriveBlocked) {
        // The needle goes up here whatever the needle-stop parameter says; doStop would follow the
        // parameter.
        move(kNeedleStopTop, true, 0, kPositioningSpeed);
    }
    m_remainingSecuringStitches = 0;
}

void CSewWithZrl::stopMeasurementBlocked()
{
    // A blocked shaft reports no position, which stopping waits for. The transition therefore goes
    // directly to zrlStoppingSewing, and this action does the work of enterStopping.
    sensorData().deactivate();
    stopMeasurement();
}

void CSewWithZrl::keepStopAnswer(const char* stateName)
{
    storeStopAnswer();
    traceInfo(std::string(stateName) + ": CStopMeasurement " + resultName(m_stopResult));
}

void CSewWithZrl::storeStopAnswer()
{
    // Reads the event being handled, so this may be called only from the action of a transition on
    // kDone, kFailed or kTimeout.
    m_stopResult = stopResultOf(getCurrentEvent()->getId());
}

// ---- Actions ----

void CSewWithZrl::move(const char* windowName, bool softStop, std::uint32_t rotations, std::uint32_t speed)
{
    UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender::send(windowName, softStop, UMSI::eUMSDirection_Forth,
                                                               rotations, speed);
}

void CSewWithZrl::oneShot()
{
    // One rotation is one stitch. Its kAtPosition is what asks for the next, so a second stitch
    // must not be ordered before that.
    move(kOneShotWindow, true, 1, m_securingStitchSpeed);
}

void CSewWithZrl::doStop()
{
    // A blocked shaft gets no order, so no kAtPosition follows; callers must not wait for one in
    // that case.
    if (m_mainDriveBlocked) {
        return;
    }
    const PARI::ParameterConstPtr needleStop = PARI::CMsgPARParameterChanged::getParameter(kNeedleStopPositionIsUpId);
    // If the parameter is absent, has no value or is not a scalar, the last known position stays
    // in force, at first needle down. The parameter says up and the member says down, hence the
    // negation.
    if (!needleStop.isNull() && PARI::CParameter::hasValue(needleStop, PARI::CParameter::eTemporaryLayer, true)) {
        const PARI::VariantConstPtr value = needleStop->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (value->isScalar()) {
            m_needleStopDown = !value->getBool();
        }
    }
    // A raised presser foot outranks the parameter.
    if (m_presserFootUp) {
        move(kNeedleStopTop, true, 1, kPositioningSpeed);
        traceInfo(">>> doStop: presserFootPositionIsUp");
    } else if (m_needleStopDown) {
        move(kNeedleStopBottom, true, 1, kPositioningSpeed);
        traceInfo(">>> doStop: needleStopPositionIsDown");
    } else {
        move(kNeedleStopTop, true, 1, kPositioningSpeed);
        traceInfo(">>> doStop: needleStopPositionIsUp");
    }
}

void CSewWithZrl::startStitch()
{
    // One stitch is sewn even with a count of 0, so counts 0 and 1 both give one. A count of 4
    // drops to 3 here, and three more follow on kAtPosition before zrlSewing is entered.
    oneShot();
    if (m_remainingSecuringStitches > 0) {
        --m_remainingSecuringStitches;
    }
}

bool CSewWithZrl::checkRemainingSecuringStitches()
{
    traceSecuringStitchCheck();
    if (m_remainingSecuringStitches == 0) {
        return true;
    }
    // Not a pure check: false means that a stitch has just been ordered and counted. From 4, the
    // entry of zrlStoppingSewing sews one and leaves 3, the next three positions bring it to 0,
    // and the fourth leads to positioningNeedle.
    oneShot();
    --m_remainingSecuringStitches;
    return false;
}

void CSewWithZrl::clearSecuringStitchRequest()
{
    // Withdraws the request in the parameter as well as in the count. The count must be cleared
    // because execute keeps it, and leftover stitches would pass into the next run.
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(kInsertSecuringStitchesId, false);
    m_remainingSecuringStitches = 0;
}

void CSewWithZrl::stopMeasurement()
{
    traceInfo("StopMeasurement");
    runner().deleteLastCommands();
    // Cleared before the command runs, so that any other value later means that an answer has come
    // in. enterWaitingForStopMeasurementExecution relies on this.
    m_stopResult = eStopNone;
    TCSI_ASSERT(m_stopMeasurement != nullptr);
    runner().execute(m_stopMeasurement, this);
}

void CSewWithZrl::runSensorData()
{
    runner().execute(&sensorData(), this);
}

void CSewWithZrl::stoppedSewingWithZrl()
{
    switch (m_stopResult) {
    case eStopNone:
        // Reached from the stop during start stitches: no measurement was started yet, so there is
        // no answer to wait for and the run counts as done.
        traceInfo("stoppedSewingWithZrl in SewingStartStitch");
        getRequester()->onCommandDone();
        break;
    case eStopDone:
        traceInfo("stoppedSewingWithZrl CommandDone");
        getRequester()->onCommandDone();
        break;
    case eStopFailed:
        g_trace.line(TCSI::kTraceError, "ZRL-Command execution command CSewWithZrl failed.");
        getRequester()->onCommandFailed();
        break;
    case eStopTimeout:
        g_trace.line(TCSI::kTraceError, "ZRL-Command execution command CSewWithZrl failed: Command Timeout.");
        getRequester()->onCommandTimeout();
        break;
    default:
        TCSI_ASSERT(false && "stop result outside 0 to 3");
    }
    finish();
}

void CSewWithZrl::reportBlockedStart()
{
    traceInfo("stoppedSewingWithZrl CommandDone");
    getRequester()->onCommandDone();
    finish();
}

void CSewWithZrl::post(FwEvent* event)
{
    postOrAssert(*this, event);
}

CCommandRunner& CSewWithZrl::runner() const
{
    // Both accessors assert their pointer, so the main statechart must have bound them before the
    // first execute, which already calls sensorData.
    TCSI_ASSERT(m_runner != nullptr);
    return *m_runner;
}

CGetSensorData& CSewWithZrl::sensorData() const
{
    TCSI_ASSERT(m_sensorData != nullptr);
    return *m_sensorData;
}

} // namespace ASL

// NOTE 1: The drive answers every move order with CMsgUMSResult, and the run takes every answer
// whatever its Id: the run waits for one order at a time, and a speed request of the sensor-data
// command ends by being replaced (State -1, Reason 3), which the run ignores. A State other than 1, 0 or -1
// and a Reason outside 0 to 6 cannot come from the drive, but results can also be built from XML
// on the PC link: they are traced as an Error and ignored instead of stopping the machine.
