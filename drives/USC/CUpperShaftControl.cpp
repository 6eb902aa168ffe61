/*
 * Turns sensor requests, drive results, condition answers and parameter changes into calls of a
 * mode's entry points, and gives the modes the move orders, condition checks, LEDs and reports
 * they act with. A request is stored before its entry point runs, as speeds and answers are made
 * from the stored values. moveTo keeps the id of the latest order, and onMsgUMSResult sorts the
 * drive's results by it. The nested observer is stepped with those results and turns them into
 * started and stopped reports. A condition check is noted as owed before it is sent, so that an
 * overtaken answer can be recognised.
 */
#include "drives/USC/CUpperShaftControl.h"

#include "drives/USC/CCheckKickbackPosition.h"
#include "drives/USC/UscTrace.h"
#include "drives/USCI/IUpperShaftControlCB.h"
#include "framework/SYMI/RunModes.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace USC {

const char* const kNeedleStopTop = "USC_NeedleStopTop";
const char* const kNeedleStopBottom = "USC_NeedleStopBottom";
const char* const kBigWindow = "USCT_BigWindow";
const char* const kKickbackWindow = "USC_Kickback";

namespace {

// The kickback's return to the needle-up window runs at this speed, whatever PosSpeed says.
constexpr std::uint32_t kKickbackSpeed = 55;

// The LEDs that show whether the operator may start.
constexpr std::int32_t kLedStartDisabled = 3;
constexpr std::int32_t kLedStartEnabled = 4;
constexpr std::int32_t kLed5 = 5;

// The process-wide "USC" set: made by the first controller and kept until the process ends, so
// that its values stay published between controllers. Guarded by the manager's mutex, under which
// controllers are constructed.
PARI::CPublicParamSetPacker* g_parameterSet = nullptr;

} // namespace

CUpperShaftControl::CUpperShaftControl() : m_stopWindow(kNeedleStopTop)
{
    if (g_parameterSet == nullptr) {
        g_parameterSet = new PARI::CPublicParamSetPacker("USC");
        g_parameterSet->load();
        g_parameterSet->setAutoSave(true);
    }
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence != nullptr && !persistence->loadObject(m_configuration)) {
        // The controller goes on with its defaults.
        if (g_trace.isEnabled(TCSI::kTraceWarning)) {
            g_trace.line(TCSI::kTraceWarning, "USC_UpperShaftControl not loaded: the defaults hold");
        }
    }
    // onMsgPARParameterChanged has a case for these same five ids; an id added here without one
    // there would arrive and be ignored.
    for (std::uint16_t id : {kSewMaxSpeed, kSewSpeedLimit, kKvdSpeedLimit, kEbySpeedLimit, kPresserFootSpeedMax}) {
        registerParameter(id, true);
    }
    showStartDisabled();
    CMsgCCVConditionItemStateChangedSender::send(CCVI::eFalse, false, false);
}

void CUpperShaftControl::CConfiguration::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "MinMSSSpeed", m_owner.m_minMSSSpeed);
    SERI::addSimple(context, "PosSpeed", m_owner.m_posSpeed);
    SERI::addSimple(context, "FadingSpeed", m_owner.m_fadingSpeed);
    SERI::addSimple(context, "WaitStartMs", m_owner.m_waitStartMs);
}

CUpperShaftControl::~CUpperShaftControl()
{
    // A start that this controller has disabled is released again, or the drive's block would
    // outlast it. m_startDisabled tells whether such an order is in force.
    if (m_startDisabled) {
        CMsgUMSDisableStartSender::send(false);
    }
    showStartDisabled();
    CMsgMSSResultSender::send(m_mssSetId, MSSI::eMSSOrder_Deactivate);
    ignoreRunCondition();
    delete m_kickbackCheck;
    delete m_machineStateObserver;
    for (CMDI::CCmdExecuter* script : {m_stopScript, m_startScript, m_kickbackScript, m_resumeScript}) {
        if (script != nullptr) {
            script->terminate();
        }
    }
}

PARI::CPublicParamSetPacker* CUpperShaftControl::getParameterSet()
{
    return g_parameterSet;
}

// Returns null when the file cannot be loaded, after terminating the new executer. runScript takes
// that null and answers false, so a caller may pass the result on unchecked and learn of the
// failure there.
CMDI::CCmdExecuter* CUpperShaftControl::loadScript(const char* path)
{
    auto* script = new CMDI::CCmdExecuter();
    if (!script->loadScriptFile(path)) {
        script->terminate();
        return nullptr;
    }
    return script;
}

bool CUpperShaftControl::runScript(CMDI::CCmdExecuter* script)
{
    if (script == nullptr) {
        return false;
    }
    script->execute(this, false);
    return true;
}

void CUpperShaftControl::disableStart()
{
    m_startDisabled = true;
    CMsgUMSDisableStartSender::send(true);
    showStartDisabled();
}

void CUpperShaftControl::enableStart()
{
    m_startDisabled = false;
    CMsgUMSDisableStartSender::send(false);
    showStartEnabled();
}

// Removes the callback only if it is the registered one: when another party has registered since,
// a late call from the earlier one leaves the newer callback in place.
void CUpperShaftControl::unregisterStartedCB(USCI::IUpperShaftControlCB* cb)
{
    if (m_startedCB == cb) {
        m_startedCB = nullptr;
    }
}

void CUpperShaftControl::unregisterStoppedCB(USCI::IUpperShaftControlCB* cb)
{
    if (m_stoppedCB == cb) {
        m_stoppedCB = nullptr;
    }
}

void CUpperShaftControl::setMaxSpeed(std::uint32_t rpm)
{
    m_requestedMaxSpeed = rpm;
    limitSpeed(rpm);
}

// The entry points a mode must handle when its statechart can receive them.
// clang-format off
void CUpperShaftControl::onKickbackWindow(bool) { TCSI_ASSERT_AT(false, 549); }
void CUpperShaftControl::onChangeMaxSpeed() { TCSI_ASSERT_AT(false, 765); }
void CUpperShaftControl::onConditionsFailed() { TCSI_ASSERT_AT(false, 771); }
void CUpperShaftControl::onConditionsOk() { TCSI_ASSERT_AT(false, 777); }
void CUpperShaftControl::onMSSAbort() { TCSI_ASSERT_AT(false, 805); }
void CUpperShaftControl::onMSSChange() { TCSI_ASSERT_AT(false, 811); }
void CUpperShaftControl::onMSSStart() { TCSI_ASSERT_AT(false, 830); }
void CUpperShaftControl::onMSSStop() { TCSI_ASSERT_AT(false, 836); }
void CUpperShaftControl::onMSSStopNozero() { TCSI_ASSERT_AT(false, 842); }
void CUpperShaftControl::onDisableStart() { TCSI_ASSERT_AT(false, 783); }
void CUpperShaftControl::onEnableStart() { TCSI_ASSERT_AT(false, 789); }
void CUpperShaftControl::onPresserFootIsDown() { TCSI_ASSERT_AT(false, 848); }
void CUpperShaftControl::onPresserFootIsUp() { TCSI_ASSERT_AT(false, 854); }
void CUpperShaftControl::onStartAccept() { TCSI_ASSERT_AT(false, 870); }
void CUpperShaftControl::onStop() { TCSI_ASSERT_AT(false, 876); }
void CUpperShaftControl::onTimerReceived() { TCSI_ASSERT_AT(false, 882); }
void CUpperShaftControl::onUMSResultSoftStop() { TCSI_ASSERT_AT(false, 894); }
void CUpperShaftControl::onUMSResultStart() { TCSI_ASSERT_AT(false, 900); }
void CUpperShaftControl::onUMSResultStop() { TCSI_ASSERT_AT(false, 906); }
// clang-format on

std::uint32_t CUpperShaftControl::getMSSSpeed()
{
    const std::uint32_t max = getMaxSpeed();
    // A mode maximum below the sensor's least speed leaves no range: the maximum holds.
    if (max <= m_minMSSSpeed) {
        return max;
    }
    // Spreads the sensor value from 0 to 100 linearly between the least speed and the maximum.
    // With a least speed of 200, a maximum of 1000 and a value of 50 this gives 200 + 800 * 50 /
    // 100 = 600. Values above 100 count as 100, and the division drops fractions. The product is
    // formed in 64 bits, so a large range cannot overflow it.
    const std::uint64_t range = max - m_minMSSSpeed;
    return m_minMSSSpeed + static_cast<std::uint32_t>(range * std::min<std::uint32_t>(m_mssValue, 100) / 100);
}

void CUpperShaftControl::limitSpeed(std::uint32_t rpm)
{
    // The old limit is kept because a rise is judged against it. The mode is told in two cases:
    // m_driveSpeed is above the new limit, or the sensor asks for more than the old limit gave.
    // With an old limit of 500 and a sensor speed of 800, a new limit of 1000 gives 800 > 500 and
    // a call. With an old limit of 900 and m_driveSpeed at 800, the same new limit meets neither
    // test and no call is made.
    const std::uint32_t old = m_speedLimit;
    std::uint32_t commanded = getMSSSpeed();
    m_speedLimit = std::min(rpm, getMaxSpeed());
    commanded = std::min(commanded, m_speedLimit);
    if (m_driveSpeed > m_speedLimit || commanded > old) {
        onChangeMaxSpeed();
    }
}

void CUpperShaftControl::reportStartToMSS()
{
    CMsgMSSResultSender::send(m_mssSetId, MSSI::eMSSOrder_Activate);
}

void CUpperShaftControl::moveTo(const std::string& window, bool softStop, std::int32_t direction,
                                std::uint32_t rotations, std::uint32_t speed)
{
    // The number that send returns is the id under which the drive reports on this order. Once it
    // is stored, results of earlier orders, with smaller ids, fall through onMsgUMSResult.
    m_moveId =
        static_cast<std::int32_t>(CMsgUMSMoveToWindowSender::send(window, softStop, direction, rotations, speed));
}

void CUpperShaftControl::moveToNeedleStopAfterKickback()
{
    // Inside the window leads to the top stop; outside it, or without a report so far, to the
    // bottom one. The watcher keeps its last value after stop, so the observation may have ended
    // before this call.
    TCSI_ASSERT(m_kickbackCheck != nullptr);
    moveTo(m_kickbackCheck->isInWindow() ? kNeedleStopTop : kNeedleStopBottom, false, UMSI::eUMSDirection_Forth, 0,
           m_posSpeed);
}

void CUpperShaftControl::startKickbackObservation()
{
    TCSI_ASSERT(m_kickbackCheck != nullptr);
    m_kickbackCheck->start(this);
}

void CUpperShaftControl::stopKickbackObservation()
{
    TCSI_ASSERT(m_kickbackCheck != nullptr);
    m_kickbackCheck->stop();
}

void CUpperShaftControl::runAtMSSSpeed(std::uint32_t rotations)
{
    m_driveSpeed = std::min(getMSSSpeed(), m_speedLimit);
    moveTo("", false, UMSI::eUMSDirection_Forth, rotations, m_driveSpeed);
}

void CUpperShaftControl::kickbackToNeedleTop()
{
    m_driveSpeed = m_posSpeed;
    moveTo(kNeedleStopTop, false, UMSI::eUMSDirection_Any, 0, kKickbackSpeed);
}

void CUpperShaftControl::positionToStopWindow(bool reselect)
{
    // With reselect false the window chosen earlier stays, which after positionToBigWindow is the
    // top stop, whatever the parameter says by then.
    if (reselect) {
        m_stopWindow = isNeedleStopUp() ? kNeedleStopTop : kNeedleStopBottom;
    }
    m_driveSpeed = m_posSpeed;
    moveTo(m_stopWindow, false, UMSI::eUMSDirection_Forth, 1, m_posSpeed);
}

void CUpperShaftControl::positionToBigWindow()
{
    m_stopWindow = kNeedleStopTop;
    m_driveSpeed = m_posSpeed;
    moveTo(kBigWindow, false, UMSI::eUMSDirection_Any, 0, m_posSpeed);
}

void CUpperShaftControl::checkStartCondition()
{
    checkConditionSet(m_startCondition);
}

void CUpperShaftControl::checkKickbackCondition()
{
    checkConditionSet(m_kickbackCondition);
}

void CUpperShaftControl::checkAndAssertRunCondition()
{
    checkAndAssertConditionSet(m_runCondition);
}

void CUpperShaftControl::checkAndAssertKickbackCondition()
{
    checkAndAssertConditionSet(m_kickbackCondition);
}

void CUpperShaftControl::checkConditionSet(const std::string& name)
{
    // Noted before the send, so that the answer finds its entry however soon it comes. The name is
    // the key by which onMsgCCVConditionSetResult takes the entry back.
    m_owedAnswers.owe(name);
    CMsgCCVCheckConditionSetSender::send(name, false);
}

void CUpperShaftControl::checkAndAssertConditionSet(const std::string& name)
{
    m_owedAnswers.owe(name);
    CMsgCCVCheckAndAssertConditionSetSender::send(name, false);
}

void CUpperShaftControl::ignoreRunCondition()
{
    CMsgCCVIgnoreConditionSetSender::send(m_runCondition);
}

void CUpperShaftControl::informStarted()
{
    if (m_startedCB != nullptr) {
        m_startedCB->onStarted();
    }
    CMsgUSCStateSender::send(true, false);
}

void CUpperShaftControl::informStopped(bool softStop)
{
    if (m_stoppedCB != nullptr) {
        m_stoppedCB->onStopped(softStop);
    }
    CMsgUSCStateSender::send(false, softStop);
}

void CUpperShaftControl::showStartDisabled()
{
    showLED(kLedStartDisabled, true);
    showLED(kLedStartEnabled, false);
    showLED(kLed5, false);
}

void CUpperShaftControl::showStartEnabled()
{
    showLED(kLedStartDisabled, false);
    showLED(kLed5, false);
    showLED(kLedStartEnabled, true);
}

void CUpperShaftControl::showLED5()
{
    showLED(kLedStartDisabled, false);
    showLED(kLedStartEnabled, false);
    showLED(kLed5, true);
}

void CUpperShaftControl::switchLEDsOff()
{
    showLED(kLedStartDisabled, false);
    showLED(kLedStartEnabled, false);
    showLED(kLed5, false);
}

bool CUpperShaftControl::isLastMSSSet(std::int32_t state, std::uint32_t value)
{
    return MSSI::CMsgMSSSet::getLastState() == state && MSSI::CMsgMSSSet::getLastValue() == value;
}

bool CUpperShaftControl::isMSSStopped()
{
    const std::int32_t state = MSSI::CMsgMSSSet::getLastState();
    return state == MSSI::eMSSState_Stop || state == MSSI::eMSSState_StopNozero;
}

void CUpperShaftControl::onMsgMSSSet(MSSI::CMsgMSSSet* message)
{
    const std::int32_t state = message->getState();
    // Only checks the state; the second switch dispatches it. A new state must be added to both:
    // listed here alone, it would end in the default below and be handled as StopNozero.
    switch (state) {
    case MSSI::eMSSState_Abort:
    case MSSI::eMSSState_Stop:
    case MSSI::eMSSState_Start:
    case MSSI::eMSSState_StartByButton:
    case MSSI::eMSSState_Change:
    case MSSI::eMSSState_Kickback:
    case MSSI::eMSSState_StopNozero:
        break;
    default:
        // Scripts and the PC link can send any State: a request the controller does not know is
        // refused here, before it changes the last request that the answers refer to.
        if (g_trace.isEnabled(TCSI::kTraceError)) {
            g_trace.lineIn(TCSI::kTraceError, TCSI::kCategoryProcessing,
                           "CMsgMSSSet with unknown State " + std::to_string(state) + " ignored");
        }
        return;
    }
    // Stored before the mode is called, because reportStartToMSS answers with this id and
    // getMSSSpeed computes from this value.
    m_mssSetId = static_cast<std::int32_t>(message->getSerialNumber());
    m_mssState = state;
    m_mssValue = message->getValue();
    switch (state) {
    case MSSI::eMSSState_Abort:
        onMSSAbort();
        break;
    case MSSI::eMSSState_Stop:
        onMSSStop();
        break;
    case MSSI::eMSSState_Start:
    case MSSI::eMSSState_StartByButton:
        onMSSStart();
        break;
    case MSSI::eMSSState_Change:
        onMSSChange();
        break;
    case MSSI::eMSSState_Kickback:
        // One state serves both ends of a kickback: a value other than 0 begins it, 0 ends it.
        if (m_mssValue != 0) {
            onMSSKickback();
        } else {
            onMSSKickbackEnd();
        }
        break;
    default:
        onMSSStopNozero();
        break;
    }
}

// Sorts a result by its id. With our latest order at 12, results for 12 are told apart by state
// and reason, a 13 counts only if it finished for a reason other than the upper-shaft safety, and
// an 11 is ignored. The mode's entry point runs before the observer's step, so the mode has
// reacted by the time the callbacks hear of the stop.
void CUpperShaftControl::onMsgUMSResult(UMSI::CMsgUMSResult* message)
{
    const std::int32_t id = message->getId();
    const std::int32_t state = message->getState();
    const std::int32_t reason = message->getReason();
    auto step = [this](CMachineStateObserver::EEvent event) {
        if (m_machineStateObserver != nullptr) {
            m_machineStateObserver->step(event);
        }
    };
    if (id == m_moveId) {
        if (state == UMSI::eUMSResult_UnderWay) {
            step(CMachineStateObserver::toRun_CMachineStateObserver_Event);
        } else if (state == UMSI::eUMSResult_Finished && reason == UMSI::eUMSError_UpperShaftSafety) {
            onUMSResultSoftStop();
            step(CMachineStateObserver::toSoftStop_CMachineStateObserver_Event);
        } else if (state == UMSI::eUMSResult_Failed && reason == UMSI::eUMSError_Replaced) {
            // No step here: another order has taken over, so the observer stays in run. The stop
            // is reported when that later order finishes, through the comparison with a greater id
            // below.
            onUMSControlLost();
        } else if (state == UMSI::eUMSResult_Finished || state == UMSI::eUMSResult_Failed) {
            onUMSResultStop();
            step(CMachineStateObserver::toStop_CMachineStateObserver_Event);
        }
    }
    // An order another party sent after ours has ended the run.
    if (id > m_moveId && state == UMSI::eUMSResult_Finished && reason != UMSI::eUMSError_UpperShaftSafety) {
        // Our own finished order does not come here a second time: its id equals m_moveId, or is
        // smaller once the entry point above has sent a new move.
        onUMSResultStop();
        step(CMachineStateObserver::toStop_CMachineStateObserver_Event);
    }
}

void CUpperShaftControl::onMsgCCVConditionSetResult(CCVI::CMsgCCVConditionSetResult* message)
{
    const std::string& name = message->getConditionName();
    // See NOTE 1.
    if (!m_owedAnswers.take(name)) {
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn,
                       "late answer of " + name + (message->isOk() ? " (Ok)" : " (not Ok)") +
                           " dropped: a later check is under way");
        return;
    }
    // For these sets both answers are passed on. The run set counts only when it fails; its Ok
    // changes nothing. An answer with another name ends here without effect, so a new set needs
    // its name added.
    if (name == m_startCondition || name == kKickbackWindow || name == "EBY_InitialCheckQuindarelMode") {
        if (message->isOk()) {
            onConditionsOk();
        } else {
            onConditionsFailed();
        }
    } else if (name == m_runCondition && !message->isOk()) {
        onConditionsFailed();
    }
}

void CUpperShaftControl::onMsgMSSToggleStopPosition(MSSI::CMsgMSSToggleStopPosition*) {}

void CUpperShaftControl::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.get() == nullptr) {
        return;
    }
    switch (parameter->getId()) {
    case kSewMaxSpeed:
    case kSewSpeedLimit:
    case kKvdSpeedLimit:
    case kEbySpeedLimit:
    case kPresserFootSpeedMax:
        onChangeMaxSpeed();
        break;
    default:
        break;
    }
}

void CUpperShaftControl::onTimeout(MSGI::CMsgTimer*)
{
    onTimerReceived();
}

bool CUpperShaftControl::isNeedleStopUp()
{
    // Up is the answer whenever nothing is known: no set yet, or no value in it. hasValue has to
    // be asked with the same layer and flag as getValue, whose result is followed without a
    // further check.
    if (g_parameterSet == nullptr) {
        return true;
    }
    const PARI::ParameterConstPtr parameter = g_parameterSet->getParameter(kNeedleStopIsUp);
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return true;
    }
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool();
}

void CUpperShaftControl::toggleNeedleStop(std::uint16_t id, const char* name)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    // Without a published value there is nothing to invert, so no change is sent. The parameter is
    // not altered here, only its change requested: a value of true sends false.
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        g_trace.line(TCSI::kTraceWarning, std::string(name) + " not published: no toggle");
        return;
    }
    const bool up = parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool();
    CMsgPARChangeParameterSender::send(id, !up);
}

// On false, value keeps what the caller put in, so a default can be set beforehand. The number is
// converted to unsigned: a stored -1 would come out as 4294967295.
bool CUpperShaftControl::publishedLong(std::uint16_t id, std::uint32_t& value)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return false;
    }
    value = static_cast<std::uint32_t>(parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong());
    return true;
}

void CUpperShaftControl::onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged* message)
{
    // A submode other than eDefault counts as entered, so a change from one such submode to
    // another calls onEnterSubmode again, without a leave in between.
    if (message->getSubMode() != SYMI::eDefault) {
        onEnterSubmode();
    } else {
        onLeaveSubmode();
    }
}

using Observer = CUpperShaftControl::CMachineStateObserver;

// The last entry of ROOT's row names stop as the default, the state the observer begins in. The
// static_assert in the constructor ties the number of rows to ROOT's value, so a state added
// before ROOT without a row does not compile.
const Observer::Chart::StateRow Observer::kStates[] = {
    {stop, "stop", ROOT},
    {softStop, "softStop", ROOT},
    {run, "run", ROOT},
    {ROOT, "ROOT", ROOT, nullptr, nullptr, stop},
};

// Every other pair is ignored, so that each start is reported once and each stop once.
std::vector<Observer::Chart::Row> Observer::transitions(const Chart& chart)
{
    // UnderWay twice and then Finished gives one informStarted and one informStopped(false): the
    // second UnderWay finds the state run, which has no row for it. A soft stop followed by a
    // plain stop is told twice, first with true and then with false.
    const auto s = [&chart](auto state) { return chart.state(state); };
    return {
        {s(stop), toRun_CMachineStateObserver_Event, nullptr, [](Observer& o) { o.m_owner->informStarted(); }, s(run)},
        {s(run), toSoftStop_CMachineStateObserver_Event, nullptr, [](Observer& o) { o.m_owner->informStopped(true); },
         s(softStop)},
        {s(run), toStop_CMachineStateObserver_Event, nullptr, [](Observer& o) { o.m_owner->informStopped(false); },
         s(stop)},
        {s(softStop), toRun_CMachineStateObserver_Event, nullptr, [](Observer& o) { o.m_owner->informStarted(); },
         s(run)},
        {s(softStop), toStop_CMachineStateObserver_Event, nullptr, [](Observer& o) { o.m_owner->informStopped(false); },
         s(stop)},
    };
}

CUpperShaftControl::CMachineStateObserver::CMachineStateObserver(CUpperShaftControl* owner, FwThread* thread)
    : FwReactive(thread), m_owner(owner), m_chart(*this, *this, kStates, &transitions)
{
    static_assert(std::size(kStates) == ROOT + 1, "one row per state");
    startBehavior();
}

void CUpperShaftControl::CMachineStateObserver::step(EEvent event)
{
    // The event lives on the stack and is handed over directly instead of being queued, so it must
    // not be kept beyond this call.
    FwEvent stepEvent(event, this);
    handleEvent(&stepEvent);
}

} // namespace USC

// NOTE 1: a start refused while its condition check was under way (the pedal released before the
// answer came), and the next start's check sent, met the refused start's late answer, which
// stopped the new start as well. The control notes the checks it sends and drops an answer that
// a later check of its own overtook (COwedSetAnswers); answers it did not ask for go to the entry
// points as before.
