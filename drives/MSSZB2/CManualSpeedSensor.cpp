/*
 * Turns pedal, slider and key input into stop, start, change and kickback requests to the control,
 * and the control's answers into state changes. The observers call the on... methods, which store
 * the value and trigger an event; the transition table then picks the next state and the action
 * that sends. Actions compute the speed from the stored pedal and slider values, so both must be
 * current when an event is dispatched. createObservers comes first, then readConfiguration, then
 * initialize; after that the statechart stays in inactive until an activation order arrives.
 */
#include "drives/MSSZB2/CManualSpeedSensor.h"

#include "drives/MSSZB2/CChangeNeedleStopPosition.h"
#include "drives/MSSZB2/CFootControlConnectObserver.h"
#include "drives/MSSZB2/CFootControlSensorObserver.h"
#include "drives/MSSZB2/CStartStopSensorObserver.h"
#include "drives/MSSZB2/CVFMObserver.h"
#include "drives/MSSZB2/MssTrace.h"
#include "framework/SYMI/RunModes.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "io/VFM/VirtualFunctionCodes.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <iterator>
#include <limits>

namespace MSSZB2 {

namespace {

using S = CManualSpeedSensor;

// The speed's product sliderValue × footControlValue × 100 must fit in 32 bits.
constexpr std::uint32_t kLargestRangeMax = 6553;

} // namespace

TCSI::CTraceObservable g_trace("MSSZB2");

// --- statechart -----------------------------------------------------------------------------------

// The states in the order of EState: name, parent, entry, exit, default. Every entry traces the
// state first. The two completions (waitStopConnect, in) run from their entries at once.
const S::Chart::StateRow S::kStates[] = {
    {ROOT, "ROOT", ROOT, nullptr, nullptr, inactive},
    {inactive, "inactive", ROOT, entered<inactive>},
    {active, "active", ROOT, entered<active>, [](S& s) { s.deactivateObservers(); }, start},
    {start, "start", active,
     [](S& s) {
         // The observers are switched on here and not in active's entry, so that start is already
         // the current state when the connect observer reports. The first connect or disconnect
         // event decides which half of the chart is entered.
         entered<start>(s);
         s.activateObservers();
     }},
    {waitStopConnect, "waitStopConnect", active,
     [](S& s) {
         entered<waitStopConnect>(s);
         s.m_chart.transit(waitStopConnect, footControlConnected);
     }},
    // The stop is waited for unless the control's last answer was one.
    {footControlDisconnected, "footControlDisconnected", active, entered<footControlDisconnected>, nullptr,
     Chart::kNone,
     [](S& s) {
         // Chosen at run time from the last accepted answer. If the control has already answered
         // with a stop, no further one need follow, and footControlDisconnected_waitStop could
         // wait without end.
         return s.m_lastResultState == MSSI::eMSSState_Stop || s.m_lastResultState == MSSI::eMSSState_StopNozero
                    ? runDisconnect
                    : footControlDisconnected_waitStop;
     }},
    {footControlDisconnected_waitStop, "footControlDisconnected_waitStop", footControlDisconnected,
     entered<footControlDisconnected_waitStop>},
    // Without a foot control the pedal counts as fully pressed.
    {runDisconnect, "runDisconnect", footControlDisconnected, entered<runDisconnect>, nullptr, Chart::kNone,
     [](S& s) {
         // The default is also where the pedal value is set, so it holds before stop is entered
         // and before the key can start anything. The speed then depends on the slider alone.
         s.setPedalToRangeMax();
         return stop;
     }},
    {stop, "stop", runDisconnect, entered<stop>},
    {buttonPressed, "buttonPressed", runDisconnect,
     [](S& s) {
         entered<buttonPressed>(s);
         // The key must be held for the whole time. With a hold of 500 ms, a release after 300 ms
         // leads back to stop, the exit cancels the time-out and no start is sent.
         s.m_chart.startTimeout(kButtonTimeoutId, static_cast<std::int32_t>(s.keyHoldMs()));
     },
     [](S& s) { s.m_chart.stopTimeout(kButtonTimeoutId); }},
    {kickback, "kickback", runDisconnect, entered<kickback>},
    {moving, "moving", runDisconnect, entered<moving>, nullptr, run},
    {run, "run", moving, entered<run>},
    {waitStop, "waitStop", moving, entered<waitStop>},
    {footControlConnected, "footControlConnected", active,
     [](S& s) {
         // The pedal observer runs only inside footControlConnected. Its deactivation on exit
         // resets the stored range, so after a reconnect even a pedal that never moved is reported
         // again; waitNullpass depends on that report to see a pedal already at rest.
         entered<footControlConnected>(s);
         s.m_footControlObserver->activate();
     },
     [](S& s) { s.m_footControlObserver->deactivate(); }, waitNullpass},
    {waitNullpass, "waitNullpass", footControlConnected, entered<waitNullpass>},
    {waitConnect, "waitConnect", footControlConnected,
     [](S& s) {
         // The pedal has to stay inactive for m_waitInactiveMs before it may start anything. A
         // forward, kickback or undefined reading in between goes back to waitNullpass, and the
         // next inactive reading starts the full time again.
         entered<waitConnect>(s);
         s.m_chart.startTimeout(kConnectTimeoutId, static_cast<std::int32_t>(s.m_waitInactiveMs));
     },
     [](S& s) { s.m_chart.stopTimeout(kConnectTimeoutId); }},
    {runConnect, "runConnect", footControlConnected, entered<runConnect>, nullptr, runConnect_stop},
    {runConnect_stop, "runConnect_stop", runConnect, entered<runConnect_stop>, nullptr, idle},
    {idle, "idle", runConnect_stop, entered<idle>},
    // An expiry that comes after its state has ended is dropped (see NOTE 1).
    {waitKickback, "waitKickback", runConnect_stop, entered<waitKickback>, [](S& s) { s.stopOneShot(); }},
    {runConnect_moving, "runConnect_moving", runConnect, entered<runConnect_moving>, nullptr, moving_run},
    {moving_run, "moving_run", runConnect_moving, entered<moving_run>},
    {moving_waitStop, "moving_waitStop", runConnect_moving, entered<moving_waitStop>},
    {waitStopFC, "waitStopFC", runConnect_moving,
     [](S& s) {
         // The stop is sent by the entry, so the three rows of moving_run that lead here carry no
         // action. Adding one to them would send the stop twice.
         entered<waitStopFC>(s);
         s.sendStop();
     }},
    {testInactive, "testInactive", runConnect, entered<testInactive>, nullptr, in},
    // Back to the stop once the pedal is at rest, else waiting until it is.
    {in, "in", testInactive,
     [](S& s) {
         // Decides by the stored range because the pedal may have come to rest before this state
         // was entered, and that event will not come again. Pedal released, stop sent, stop
         // answered: the range is 0 and runConnect_stop follows. Stopped by the key with the pedal
         // still forward: the range is 3 and waitInactive holds back a restart until the pedal is
         // released.
         entered<in>(s);
         s.m_chart.transit(in, s.m_footControlRange == CFootControlSensorObserver::eInactive ? runConnect_stop
                                                                                              : waitInactive);
     }},
    {waitInactive, "waitInactive", testInactive, entered<waitInactive>},
    {runConnect_kickback, "runConnect_kickback", runConnect, entered<runConnect_kickback>},
    {buttonPressedNoFunction, "buttonPressedNoFunction", runConnect,
     [](S& s) {
         // The id returned by the send is kept because the exit needs it to close this same box
         // when the key is released or the state is left in another way.
         entered<buttonPressedNoFunction>(s);
         s.m_messageBoxId = static_cast<std::int32_t>(s.CMsgUICMessageBoxShowSender::send(0, std::string(kBoxText)));
     },
     [](S& s) { s.CMsgUICMessageBoxCloseSender::send(s.m_messageBoxId); }},
    {runConnect_buttonPressed, "runConnect_buttonPressed", runConnect, entered<runConnect_buttonPressed>,
     [](S& s) { s.stopOneShot(); }},
};

// Source, event, guard, action, target (none: internal). A state's own rows are asked before
// those of the states around it; a time-out is taken only by the state that scheduled it.
std::vector<S::Chart::Row> S::transitions(const Chart& chart)
{
    // Row order and nesting carry meaning. In runConnect_stop the guarded key row must stay before
    // the unguarded one, since both fit when the key is enabled. moving_waitStop overrides its
    // parent for StopNozero: after a stop by key it goes to testInactive, where the pedal must be
    // at rest first, while runConnect_moving otherwise goes straight to runConnect_stop.
    const auto s = [&chart](auto state) { return chart.state(state); };
    return {
        {s(inactive), toMSSStart_CManualSpeedSensor_Event, nullptr, nullptr, s(active)},
        {s(active), toMSSStop_CManualSpeedSensor_Event, nullptr, nullptr, s(inactive)},
        // An activation while active changes no state.
        {s(active), toMSSStart_CManualSpeedSensor_Event, nullptr, &S::sendAbort},
        {s(start), toMSS_FC_Connect_CManualSpeedSensor_Event, nullptr, &S::sendStop, s(waitStopConnect)},
        {s(start), toMSS_FC_Disconnect_CManualSpeedSensor_Event, nullptr, &S::sendStop, s(footControlDisconnected)},

        // Without a foot control.
        {s(footControlDisconnected), toMSS_FC_Connect_CManualSpeedSensor_Event, nullptr, &S::sendStop,
         s(waitStopConnect)},
        {s(footControlDisconnected_waitStop), toMSSResultStop_CManualSpeedSensor_Event, nullptr, nullptr,
         s(runDisconnect)},
        {s(footControlDisconnected_waitStop), toMSSResultStopNozero_CManualSpeedSensor_Event, nullptr, nullptr,
         s(runDisconnect)},
        {s(stop), toMSSButtonPress_CManualSpeedSensor_Event, nullptr, nullptr, s(buttonPressed)},
        {s(stop), toMSSKickbackButton_CManualSpeedSensor_Event, nullptr, &S::sendKickbackPressed, s(kickback)},
        {s(buttonPressed), toMSSButtonRelease_CManualSpeedSensor_Event, nullptr, nullptr, s(stop)},
        {s(buttonPressed), FwEvent::kTimeoutEventId, [](S& c) { return c.m_chart.isTimeout(kButtonTimeoutId); },
         &S::sendStartByKey, s(moving)},
        {s(kickback), toMSSKickbackButtonRelease_CManualSpeedSensor_Event, nullptr, &S::sendKickbackReleased,
         s(kickback)},
        {s(kickback), toMSSResultStop_CManualSpeedSensor_Event, nullptr, nullptr, s(stop)},
        {s(moving), toMSSResultStop_CManualSpeedSensor_Event, nullptr, nullptr, s(stop)},
        {s(moving), toMSSResultStopNozero_CManualSpeedSensor_Event, nullptr, nullptr, s(stop)},
        {s(run), toMSSButtonPress_CManualSpeedSensor_Event, nullptr, &S::sendStop, s(waitStop)},
        {s(run), toMSSSliderChange_CManualSpeedSensor_Event, nullptr, &S::sendSpeedChange, s(run)},

        // Beside a foot control.
        {s(footControlConnected), toMSS_FC_Disconnect_CManualSpeedSensor_Event, nullptr, &S::sendStop,
         s(footControlDisconnected)},
        {s(waitNullpass), toMSS_FC_Inactive_CManualSpeedSensor_Event, nullptr, nullptr, s(waitConnect)},
        {s(waitConnect), toMSS_FC_Forward_CManualSpeedSensor_Event, nullptr, nullptr, s(waitNullpass)},
        {s(waitConnect), toMSS_FC_Undefined_CManualSpeedSensor_Event, nullptr, nullptr, s(waitNullpass)},
        {s(waitConnect), toMSS_FC_Kickback_CManualSpeedSensor_Event, nullptr, nullptr, s(waitNullpass)},
        {s(waitConnect), FwEvent::kTimeoutEventId, [](S& c) { return c.m_chart.isTimeout(kConnectTimeoutId); }, nullptr,
         s(runConnect)},
        {s(runConnect_stop), toMSS_FC_Forward_CManualSpeedSensor_Event, nullptr, &S::sendStartByPedal,
         s(runConnect_moving)},
        // The key starts only when the control enabled it; otherwise it shows the box while held.
        {s(runConnect_stop), toMSSButtonPress_CManualSpeedSensor_Event, &S::isButtonStartEnabled, &S::startKeyHold,
         s(runConnect_buttonPressed)},
        {s(runConnect_stop), toMSSButtonPress_CManualSpeedSensor_Event, nullptr, nullptr, s(buttonPressedNoFunction)},
        {s(runConnect_stop), toMSSKickbackButton_CManualSpeedSensor_Event, nullptr, &S::sendKickbackPressed,
         s(runConnect_kickback)},
        {s(idle), toMSS_FC_Kickback_CManualSpeedSensor_Event, nullptr, &S::startKickbackDelay, s(waitKickback)},
        {s(waitKickback), toTimeOut_CManualSpeedSensor_Event, nullptr, &S::sendKickbackPressed, s(runConnect_kickback)},
        {s(runConnect_moving), toMSSResultStop_CManualSpeedSensor_Event, nullptr, nullptr, s(testInactive)},
        {s(runConnect_moving), toMSSResultStopNozero_CManualSpeedSensor_Event, nullptr, nullptr, s(runConnect_stop)},
        {s(moving_run), toMSS_FC_Forward_CManualSpeedSensor_Event, nullptr, &S::sendSpeedChange, s(moving_run)},
        {s(moving_run), toMSSSliderChange_CManualSpeedSensor_Event, nullptr, &S::sendSpeedChange, s(moving_run)},
        // waitStopFC's entry sends the stop.
        {s(moving_run), toMSS_FC_Inactive_CManualSpeedSensor_Event, nullptr, nullptr, s(waitStopFC)},
        {s(moving_run), toMSS_FC_Kickback_CManualSpeedSensor_Event, nullptr, nullptr, s(waitStopFC)},
        {s(moving_run), toMSS_FC_Undefined_CManualSpeedSensor_Event, nullptr, nullptr, s(waitStopFC)},
        {s(moving_run), toMSSButtonPress_CManualSpeedSensor_Event, nullptr, &S::sendStop, s(moving_waitStop)},
        {s(waitStopFC), toMSS_FC_Forward_CManualSpeedSensor_Event, nullptr, &S::sendSpeedChange, s(moving_run)},
        {s(moving_waitStop), toMSSResultStopNozero_CManualSpeedSensor_Event, nullptr, nullptr, s(testInactive)},
        {s(testInactive), toMSS_FC_Inactive_CManualSpeedSensor_Event, nullptr, nullptr, s(runConnect_stop)},
        {s(testInactive), toMSSKickbackButton_CManualSpeedSensor_Event, nullptr, &S::sendKickbackPressed,
         s(runConnect_kickback)},
        {s(waitInactive), toMSS_FC_Kickback_CManualSpeedSensor_Event, nullptr, nullptr, s(waitInactive)},
        {s(waitInactive), toMSS_FC_Undefined_CManualSpeedSensor_Event, nullptr, nullptr, s(waitInactive)},
        {s(waitInactive), toMSS_FC_Forward_CManualSpeedSensor_Event, nullptr, nullptr, s(waitInactive)},
        {s(runConnect_kickback), toMSSResultStop_CManualSpeedSensor_Event, nullptr, nullptr, s(runConnect_stop)},
        {s(runConnect_kickback), toMSSKickbackButtonRelease_CManualSpeedSensor_Event, nullptr, &S::sendKickbackReleased,
         s(runConnect_kickback)},
        {s(runConnect_kickback), toMSS_FC_Inactive_CManualSpeedSensor_Event, nullptr, &S::sendKickbackReleased,
         s(runConnect_kickback)},
        {s(buttonPressedNoFunction), toMSSButtonRelease_CManualSpeedSensor_Event, nullptr, nullptr, s(runConnect_stop)},
        {s(runConnect_buttonPressed), toMSSButtonRelease_CManualSpeedSensor_Event, nullptr, &S::stopOneShot,
         s(runConnect_stop)},
        {s(runConnect_buttonPressed), toTimeOut_CManualSpeedSensor_Event, nullptr, &S::startFromKeyBesidePedal,
         s(runConnect_moving)},
    };
}

// --- the sensor ----------------------------------------------------------------------------------

CManualSpeedSensor::CManualSpeedSensor(FwThread* thread)
    : FwReactive(thread), m_calibrationSet(std::make_unique<PARI::CPublicParamSetPacker>(kCalibrationSetName)),
      m_chart(*this, *this, kStates, &transitions)
{
    // Catches a state added without its row, or a row without its state, when compiling. It
    // compares the number only; the order of the rows has to be kept by hand.
    static_assert(std::size(kStates) == kStateCount, "one row per state");
}

// Timers are stopped before the observers go, so that no expiry is left pending for a sensor being
// torn down. The observers hold a plain pointer to the sensor, and the slider observer one to the
// calibration set as well; resetting them here ends them while the sensor's other members still
// exist.
CManualSpeedSensor::~CManualSpeedSensor()
{
    stopOneShot();
    // The chart's time-outs are started by state entries only, so there is nothing to stop when
    // the behaviour was never started.
    if (isBehaviorStarted() && FwReactive::getThread() != nullptr) {
        m_chart.stopTimeout(kButtonTimeoutId);
        m_chart.stopTimeout(kConnectTimeoutId);
    }
    m_sliderObserver.reset();
    m_startStopKeyObserver.reset();
    m_kickbackKeyObserver.reset();
    m_footControlObserver.reset();
    m_connectObserver.reset();
    m_needleStopToggle.reset();
}

// Must run before readConfiguration, initialize and any event, since these use the observers
// without a check. All of them share the sensor's thread. Each key observer gets the pair of
// function codes that onVirtualFunction tells apart; the needle stop toggle gets no pointer to the
// sensor and is fed from there.
void CManualSpeedSensor::createObservers()
{
    FwThread* thread = FwReactive::getThread();
    m_connectObserver = std::make_unique<CFootControlConnectObserver>(this, thread);
    m_footControlObserver = std::make_unique<CFootControlSensorObserver>(this, thread);
    m_startStopKeyObserver =
        std::make_unique<CVFMObserver>(this, thread, VFM::eFunctionStartStopPressed, VFM::eFunctionStartStopReleased);
    m_sliderObserver = std::make_unique<CStartStopSensorObserver>(this, thread);
    m_kickbackKeyObserver =
        std::make_unique<CVFMObserver>(this, thread, VFM::eFunctionKickbackPressed, VFM::eFunctionKickbackReleased);
    m_needleStopToggle = std::make_unique<CChangeNeedleStopPosition>(thread);
}

// Works in a fixed order: the stored object supplies the names of the I/O points, the points
// supply the ranges, and the ranges are checked last. Returns false when a point is not found or
// when thresholds or ranges would break a later calculation; the sensor must not be initialized
// then.
bool CManualSpeedSensor::readConfiguration()
{
    TCSI_ASSERT(m_connectObserver != nullptr); // the observers are made when relations are resolved
    // A calibration set that fails to load is only traced; the configuration goes on without it.
    if (!m_calibrationSet->load()) {
        g_trace.line(TCSI::kTraceError, std::string("the parameter set ") + kCalibrationSetName + " cannot be loaded");
    }
    m_footControlObserver->readConfiguration();
    // The result is dropped on purpose: without a stored object the members keep the values they
    // have, and the lookup of the I/O points below decides whether these are usable.
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) {
        static_cast<void>(persistence->loadObject(*this, kClassName));
    }
    // Evaluation ends at the first point that fails, so the remaining ones are not looked up.
    if (!m_connectObserver->setIOPoint(m_ioPointFCConnect) ||
        !m_footControlObserver->setIOPoint(m_ioPointFootControl) || !m_sliderObserver->findInput()) {
        return false;
    }
    m_connectObserver->setPollingRate(m_pollingRateMs);
    m_footControlObserver->setPollingRate(m_pollingRateMs);
    m_sliderObserver->setPollingRate(m_pollingRateMs);
    // The toggle takes a signed value. Without the limit a configured 3000000000 would turn
    // negative; with it the result is 2147483647.
    m_needleStopToggle->setWaitToggleStopMs(static_cast<std::int32_t>(
        std::min<std::uint32_t>(m_waitToggleStopMs, std::numeric_limits<std::int32_t>::max())));

    // classify divides by the span between the two forward thresholds, so an empty span has to be
    // refused before the first reading arrives.
    if (!CFootControlSensorObserver::isValid(m_footControlObserver->getThresholds())) {
        g_trace.line(TCSI::kTraceError,
                     std::string(CFootControlSensorObserver::kClassName) +
                         ": the range thresholds must rise and Range5ForwardPercentage exceed Range4ForwardMin");
        return false;
    }
    // Held in 64 bits so that the products in the check cannot wrap before the upper limit has
    // been tested.
    const std::uint64_t fcMax = m_footControlObserver->getRangeMax();
    const std::uint64_t fcMin = m_footControlObserver->getRangeMin();
    const std::uint64_t slMin = m_sliderObserver->getRangeMin();
    // The first condition refuses a divisor of zero or below for computeSpeed, which also covers a
    // pedal RangeMax of 0. The limit follows from the 32-bit product: 6553 × 6553 × 100 =
    // 4294180900 still fits, 6554 × 6554 × 100 = 4295491600 exceeds 4294967295.
    if (fcMax * fcMax <= fcMin * slMin || fcMax > kLargestRangeMax ||
        m_sliderObserver->getRangeMax() > kLargestRangeMax) {
        g_trace.line(TCSI::kTraceError,
                     "the ranges of the pedal and the slider give no speed: both need a RangeMax above their RangeMin "
                     "and at most " +
                         std::to_string(kLargestRangeMax));
        return false;
    }
    return true;
}

// The observers are prepared with the token before the statechart starts, because its states
// activate them. The slider observer receives a plain pointer to the calibration set; the sensor
// keeps the ownership.
void CManualSpeedSensor::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    m_connectObserver->initialize(token);
    m_footControlObserver->initialize(token);
    m_sliderObserver->initialize(token);
    TCSI_ASSERT(startBehavior());
    TCSI_ASSERT(m_needleStopToggle->startBehavior());
    m_sliderObserver->setCalibrationSet(m_calibrationSet.get());
}

void CManualSpeedSensor::deinitialize(const SYMI::CConfirmationTokenPtr& token)
{
    // Without createObservers there is nothing to undo. The first pointer stands for the others,
    // since all of them are made together.
    if (m_connectObserver == nullptr) {
        return;
    }
    m_connectObserver->deinitialize(token);
    m_footControlObserver->deinitialize(token);
    m_sliderObserver->deinitialize(token);
}

bool CManualSpeedSensor::startBehavior()
{
    // The chart, its timers and the observers work on the sensor's thread, so the sensor needs one
    // of its own and must not be built on the default thread.
    TCSI_ASSERT(FwReactive::getThread() != FwDefaultThread::instance(false));
    return FwReactive::startBehavior();
}

// The names are the keys of the stored object, so renaming one cuts it off from existing
// configurations. Times are in milliseconds.
void CManualSpeedSensor::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "IOPointFCConnect", m_ioPointFCConnect);
    SERI::addSimple(context, "IOPointFootControl", m_ioPointFootControl);
    SERI::addSimple(context, "WaitButtonStartMs", m_waitButtonStartMs);
    SERI::addSimple(context, "WaitButtonStartEmbMs", m_waitButtonStartEmbMs);
    SERI::addSimple(context, "WaitInactiveMs", m_waitInactiveMs);
    SERI::addSimple(context, "PollingRateMs", m_pollingRateMs);
    SERI::addSimple(context, "WaitToggleStopMs", m_waitToggleStopMs);
}

// --- inputs ---------------------------------------------------------------------------------------

void CManualSpeedSensor::onFootControlConnected(bool connected)
{
    // Plugging in puts the pedal value at its minimum until a reading arrives. Unplugging puts it
    // at the maximum, so that the slider alone sets the speed: with a pedal range of 0 to 1000 and
    // the slider at 500, 500 × 1000 × 100 / 1000000 = 50.
    if (connected) {
        m_chart.trigger(toMSS_FC_Connect_CManualSpeedSensor_Event);
        m_footControlValue = m_footControlObserver->getRangeMin();
    } else {
        m_chart.trigger(toMSS_FC_Disconnect_CManualSpeedSensor_Event);
        m_footControlValue = m_footControlObserver->getRangeMax();
    }
}

// Value and range are stored before the trigger because the event's consequences read them: a
// start or speed change uses the value, the entry of in uses the range. A range outside the four
// cases, such as eDeactivated, is stored but triggers nothing.
void CManualSpeedSensor::onFootControlValue(std::uint32_t value, std::int32_t range)
{
    m_footControlValue = value;
    m_footControlRange = range;
    switch (range) {
    case CFootControlSensorObserver::eInactive:
        g_trace.line(TCSI::kTraceInfo, "FootControlSensor Inactive");
        m_chart.trigger(toMSS_FC_Inactive_CManualSpeedSensor_Event);
        break;
    case CFootControlSensorObserver::eKickback:
        g_trace.line(TCSI::kTraceInfo, "FootControlSensor Kickback");
        m_chart.trigger(toMSS_FC_Kickback_CManualSpeedSensor_Event);
        break;
    case CFootControlSensorObserver::eForward:
        g_trace.line(TCSI::kTraceInfo, "FootControlSensor Forward");
        m_chart.trigger(toMSS_FC_Forward_CManualSpeedSensor_Event);
        break;
    case CFootControlSensorObserver::eUndefined:
        g_trace.line(TCSI::kTraceInfo, "FootControlSensor Undefined");
        m_chart.trigger(toMSS_FC_Undefined_CManualSpeedSensor_Event);
        break;
    default:
        break;
    }
}

// The value is stored in every state, but only run and moving_run react to the event. A slider
// moved at standstill therefore takes effect with the next start.
void CManualSpeedSensor::onSliderValue(std::uint32_t value)
{
    m_sliderValue = value;
    m_chart.trigger(toMSSSliderChange_CManualSpeedSensor_Event);
}

void CManualSpeedSensor::onVirtualFunction(int code)
{
    switch (code) {
    case VFM::eFunctionKickbackPressed:
        // One press of the kickback key is one complete kickback tap.
        m_chart.trigger(toMSSKickbackButton_CManualSpeedSensor_Event);
        // The toggle sees the real press and release of the key, while the chart gets both events
        // at the press. That is why the release case below informs the toggle alone; triggering
        // the chart there too would send a second kickback release.
        m_needleStopToggle->onButtonPressed();
        m_chart.trigger(toMSSKickbackButtonRelease_CManualSpeedSensor_Event);
        break;
    case VFM::eFunctionKickbackReleased:
        m_needleStopToggle->onButtonReleased();
        break;
    case VFM::eFunctionStartStopPressed:
        m_chart.trigger(toMSSButtonPress_CManualSpeedSensor_Event);
        break;
    case VFM::eFunctionStartStopReleased:
        m_chart.trigger(toMSSButtonRelease_CManualSpeedSensor_Event);
        break;
    default:
        break;
    }
}

// One message type carries both answers to the sensor's requests and orders from the control, so
// the state is examined twice: first as an answer, subject to the id, then as an order, whatever
// the id is.
void CManualSpeedSensor::onMsgMSSResult(MSSI::CMsgMSSResult* message)
{
    const std::int32_t state = message->getState();
    if (message->getId() <= m_lastSetSerial) {
        // Kept beyond the event because footControlDisconnected asks for it later, when the foot
        // control is unplugged.
        m_lastResultState = state;
        switch (state) {
        case MSSI::eMSSState_Abort:
            m_chart.trigger(toMSSResultAbort_CManualSpeedSensor_Event);
            break;
        case MSSI::eMSSState_Stop:
            m_chart.trigger(toMSSResultStop_CManualSpeedSensor_Event);
            break;
        case MSSI::eMSSState_Start:
        case MSSI::eMSSState_StartByButton:
            m_chart.trigger(toMSSResultStart_CManualSpeedSensor_Event);
            break;
        case MSSI::eMSSState_StopNozero:
            m_chart.trigger(toMSSResultStopNozero_CManualSpeedSensor_Event);
            break;
        default:
            break;
        }
    }
    // The key permission is set before the trigger, so it is valid once the chart becomes active.
    // A plain activation leaves it as it is; deactivation withdraws it. An activation order that
    // arrives while already active changes no state but makes the chart send an abort.
    switch (state) {
    case MSSI::eMSSOrder_Activate:
        m_chart.trigger(toMSSStart_CManualSpeedSensor_Event);
        break;
    case MSSI::eMSSOrder_Deactivate:
        m_buttonStartEnabled = false;
        m_chart.trigger(toMSSStop_CManualSpeedSensor_Event);
        break;
    case MSSI::eMSSOrder_ActivateWithKey:
        m_buttonStartEnabled = true;
        m_chart.trigger(toMSSStart_CManualSpeedSensor_Event);
        break;
    default:
        break;
    }
}

// Expiry of the one-shot timer, which is separate from the chart's own time-outs with their ids.
// Only waitKickback and runConnect_buttonPressed have a row for the event it triggers.
void CManualSpeedSensor::onTimeout(MSGI::CMsgTimer*)
{
    m_chart.trigger(toTimeOut_CManualSpeedSensor_Event);
}

// --- requests -------------------------------------------------------------------------------------

std::uint32_t CManualSpeedSensor::computeSpeed() const
{
    // The division is an integer one and drops the fraction. With a pedal range of 0 to 1000,
    // slider 500 and pedal 800 give 500 × 800 × 100 / 1000000 = 40; pedal 810 gives 40.5 and so 40
    // again.
    const std::uint32_t fcMax = m_footControlObserver->getRangeMax();
    const std::uint32_t fcMin = m_footControlObserver->getRangeMin();
    const std::uint32_t slMin = m_sliderObserver->getRangeMin();
    // readConfiguration has refused ranges that make the divisor 0.
    return m_sliderValue * m_footControlValue * 100u / (fcMax * fcMax - fcMin * slMin);
}

// Setting the stored speed to 0 matters for waitStopFC: when the pedal goes forward again before
// the stop is answered, sendSpeedChange compares with 0 and sends any speed above it, even the one
// that applied before the stop.
void CManualSpeedSensor::sendStop()
{
    m_speedValue = 0;
    m_lastSetSerial = static_cast<std::int32_t>(CMsgMSSSetSender::send(MSSI::eMSSState_Stop, 0u));
    TCSI_ASSERT(m_lastSetSerial != 0);
}

// The speed is computed afresh and remembered, so that sendSpeedChange later sends differences
// from it only. byKey selects the request's state and has no influence on the speed.
void CManualSpeedSensor::sendStart(bool byKey)
{
    m_speedValue = computeSpeed();
    m_lastSetSerial = static_cast<std::int32_t>(
        CMsgMSSSetSender::send(byKey ? MSSI::eMSSState_StartByButton : MSSI::eMSSState_Start, m_speedValue));
    TCSI_ASSERT(m_lastSetSerial != 0);
}

// Sends only when the whole-number result differs from the last one, which keeps small movements
// of pedal or slider off the message channel. The assertion also holds when nothing is sent: the
// states that use this action are reached through a start, which has set the serial.
void CManualSpeedSensor::sendSpeedChange()
{
    const std::uint32_t speed = computeSpeed();
    if (speed != m_speedValue) {
        m_speedValue = speed;
        m_lastSetSerial = static_cast<std::int32_t>(CMsgMSSSetSender::send(MSSI::eMSSState_Change, m_speedValue));
    }
    TCSI_ASSERT(m_lastSetSerial != 0);
}

// The speed field serves as a flag here: 1 for pressed, 0 for released. It overwrites the
// remembered speed, so the next start has to compute its own, as sendStart does.
void CManualSpeedSensor::sendKickback(bool pressed)
{
    m_speedValue = pressed ? 1u : 0u;
    m_lastSetSerial = static_cast<std::int32_t>(CMsgMSSSetSender::send(MSSI::eMSSState_Kickback, m_speedValue));
    TCSI_ASSERT(m_lastSetSerial != 0);
}

// Leaves m_lastSetSerial alone, unlike the other requests, so answers are still matched against
// the last stop, start, change or kickback.
void CManualSpeedSensor::sendAbort()
{
    CMsgMSSSetSender::send(MSSI::eMSSState_Abort, m_speedValue);
}

void CManualSpeedSensor::setPedalToRangeMax()
{
    m_footControlValue = m_footControlObserver->getRangeMax();
}

// The run mode is asked at each key press, so a change of mode applies from the next press on.
// Embroidery has its own hold time; every other mode uses the common one. The sub-mode is fetched
// because the call supplies both, but does not count.
std::uint32_t CManualSpeedSensor::keyHoldMs() const
{
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    return runMode == SYMI::eEmbroidery ? m_waitButtonStartEmbMs : m_waitButtonStartMs;
}

void CManualSpeedSensor::startKeyHold()
{
    startOneShot(keyHoldMs());
}

void CManualSpeedSensor::startOneShot(std::uint32_t ms)
{
    // A timer left running by a state that ended otherwise must not be started again.
    stopOneShot();
    startTimeout(ms);
}

// Also called when no timer is running, for example by the exit of waitKickback after the expiry
// itself caused the transition.
void CManualSpeedSensor::stopOneShot()
{
    stopTimer();
}

// The pedal observer is left out deliberately: it follows footControlConnected and not active. An
// observer added here needs its counterpart in deactivateObservers, which active's exit calls.
void CManualSpeedSensor::activateObservers()
{
    m_startStopKeyObserver->activate();
    m_sliderObserver->activate();
    m_connectObserver->activate();
    m_kickbackKeyObserver->activate();
}

void CManualSpeedSensor::deactivateObservers()
{
    m_startStopKeyObserver->deactivate();
    m_sliderObserver->deactivate();
    m_connectObserver->deactivate();
    m_kickbackKeyObserver->deactivate();
}

// Searches the rows by state and not by index, so it does not depend on their order. A value
// without a row gives an empty string, never null.
const char* CManualSpeedSensor::getStateName(EState state)
{
    for (const Chart::StateRow& row : kStates) {
        if (row.state == state) {
            return row.name;
        }
    }
    return "";
}

void CManualSpeedSensor::traceEntry(EState state) const
{
    // Asked first so that the text is not put together on every state entry while the trace level
    // is off.
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.line(TCSI::kTraceInfo, std::string("enter ") + m_chart.nameOf(state));
    }
}

} // namespace MSSZB2

// NOTE 1: the one-shot timer serves the heel kick's delay (waitKickback) and the start/stop key's
// hold beside a connected foot control (runConnect_buttonPressed). Leaving either state otherwise
// than by the expiry (the pedal pressed forward, the sensor deactivated, the foot control
// unplugged) stops it, so that a late expiry cannot dispatch its event into a state that did not
// start it, and the timer is stopped before every start, so that a running one is never started
// again.
