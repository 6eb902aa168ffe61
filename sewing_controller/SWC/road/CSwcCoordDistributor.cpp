/*
 * Turns the dual-layered commands of the sewing processor into axis moves, the needle in one
 * window and the fabric feed in the other. A small statechart decides what may run: its active
 * leaf serves the windows, its silent leaf drops them, and their parent handles stitch fetches,
 * scenario updates and tie-up releases. Triggers are dispatched at once or deferred while a
 * transition runs; pooled events come through the queue. The working command is shared by both
 * windows, the updates and the feed reset, while the current command is the source of thread
 * consumption and replays. Thread-tension strategies are owned in one list, and the selected ones
 * are plain pointers into it.
 */
#include "sewing_controller/SWC/road/CSwcCoordDistributor.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "framework/statecharts/FwStateMachine.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/axes/CSwcAxisNeedleBarClutch.h"
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "sewing_controller/SWC/road/CSwcCommandGetter.h"
#include "sewing_controller/SWC/road/CSwcCommandGetterMixedSystem.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/tension/CSwcTTSNeedlePositionControlled.h"
#include "sewing_controller/SWC/tension/CSwcTTSSignedNeedleStrokeControlled.h"
#include "sewing_controller/SWC/tension/CSwcTTSUnsignedNeedleStrokeControlled.h"
#include "sewing_controller/SWC/tension/CSwcTTSVelkoStrategyNeedleStrokeControlled.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterEmpiricalStrategyNeedleStrokeControlled.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterEmpiricalStrategyScaleXControlled.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterEmpiricalStrategyThreadConsumptionControlled.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyDecorativeStitchPattern.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyDependingOnDirectionAndScalings.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyDependingOnDirectionOnly.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyDependingOnOffsetX.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyRegularPracticalStitchPattern.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern.h"
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyScaleYOnlyStepStitchPattern.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/road/SwcRoadInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace SWC {

MMU_DEFINE_POOLED_CLASS(evSwcUpdateCurrentStitch, 8)
MMU_DEFINE_POOLED_CLASS(evSwcStartCurrentCombination, 8)
MMU_DEFINE_POOLED_CLASS(evSwcUpdateCurrentStitchImmediately, 8)
MMU_DEFINE_POOLED_CLASS(evSwcReleaseDedicatedTieUpStitches, 8)

using USPI::DualLayeredCommandPtr;

namespace {

using DistributorOwner = CSwcCoordDistributor;
using DistributorLeaf = FWK::CLeaf<DistributorOwner>;
using DistributorOrState = FWK::COrState<DistributorOwner>;

// The range tolerance is used both when snapping and in the final check, so a value that misses a
// bound by a rounding error counts as inside in both places.
constexpr double kInRangeTolerance = 1e-05;
constexpr double kBarrierMinMove = 0.05;
constexpr double kBarrierBackOff = 0.1;
constexpr std::int32_t kPatternTypeWithoutBalance = 44;

CSwcAxisServer* distributorAxes()
{
    return CSwcAxisServer::getInstance();
}

// To 0.01, halves away from zero.
double quantiseDistributorValue(double value)
{
    // Example: 1.234 becomes 123.4, is rounded to 123 and returns as 1.23.
    return static_cast<double>(CSWCHelper::roundToLong(value * 100.0)) / 100.0;
}

// The last published value of the id as a vector of doubles; empty when there is none.
std::vector<double> publishedDistributorVector(std::uint16_t id)
{
    const PARI::ParameterConstPtr published = PARI::CMsgPARParameterChanged::getParameter(id);
    if (!swcparam::hasValue(published) || !swcparam::valueOf(published)->isDoubleVector()) {
        return {};
    }
    return swcparam::valueOf(published)->getDoubleVector();
}

// Moves v into the ranges (pairs of start and end, ascending by start) with the margin.
void snapIntoNeedleBarRanges(double& v, double margin, const std::vector<std::pair<double, double>>& ranges)
{
    // Needs at least one range, since front() and back() are read without a check. With ranges
    // -4.5 to -1 and 1 to 4.5 and a margin of 0.1, 5 becomes 4.4, -0.2 becomes -1.1 because the
    // lower range is nearer, and 2 stays as it is.
    for (const auto& [start, end] : ranges) {
        if (v >= start - kInRangeTolerance && v <= end + kInRangeTolerance) {
            return;
        }
    }
    const auto& first = ranges.front();
    if (v < first.first) {
        // A range narrower than the margin has no room for it, so its middle is taken; otherwise
        // the margin could push the value out at the far end.
        v = first.second - first.first < margin ? (first.first + first.second) / 2.0 : first.first + margin;
        return;
    }
    for (std::size_t i = 0; i + 1 < ranges.size(); ++i) {
        const double a = ranges[i].second;
        const double b = ranges[i + 1].first;
        if (v > a && v < b) {
            // Equal distances go to the lower range.
            v = b - v >= std::fabs(v - a) ? a - margin : b + margin;
            return;
        }
    }
    const auto& last = ranges.back();
    v = last.second - last.first < margin ? (last.first + last.second) / 2.0 : last.second - margin;
}

std::string formattedCoord(const char* format, double value)
{
    // snprintf ends the text inside the buffer, so a longer result is cut at 63 characters.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string formattedCoord(const char* format, std::int32_t value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<int>(value));
    return text;
}

} // namespace

// ---- States ----------------------------------------------------------------------------------

class CSwcCoordDistributor_ROOT : public FWK::CRootState {};

// Holds the state tree: root, working, sewing, and the two leaves active and silent. Members are
// initialised in the order of their declaration, so each parent exists before the child that is
// handed its address; keep that order when adding a state. The leaves also take the root, which is
// asked for the active leaf later.
class CSwcCoordDistributorStates {
public:
    explicit CSwcCoordDistributorStates(DistributorOwner* owner)
        : working(owner, &root, {nullptr, &DistributorOwner::enterWorking}),
          sewing(owner, &working, {&DistributorOwner::onSewing}),
          active(owner, &sewing, &root, {&DistributorOwner::onActive}),
          silent(owner, &sewing, &root, {&DistributorOwner::onSilent, nullptr, nullptr})
    {
        // The defaults form a chain, so entering the root leads through working and sewing to
        // active; silent is reached by a trigger alone.
        root.setDefault(&working);
        working.setDefault(&sewing);
        sewing.setDefault(&active);
    }

    CSwcCoordDistributor_ROOT root;
    DistributorOrState working;
    DistributorOrState sewing;
    DistributorLeaf active;
    DistributorLeaf silent;
};

// The controller is asserted first because the getters, the processor lookup and createStrategies
// all use it. Without a processor, or when it answers null, the working and current commands stay
// null, which the other methods check for.
CSwcCoordDistributor::CSwcCoordDistributor(ISewingController* aController, FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CSwcCoordDistributor"), myController(aController)
{
    TCSI_ASSERT_AT(myController != nullptr, 103);
    myStates = std::make_unique<CSwcCoordDistributorStates>(this);
    setRootState(&myStates->root);
    mySeparatedGetter = std::make_unique<CSwcCommandGetter>(myController, this);
    myMixedSystemGetter = std::make_unique<CSwcCommandGetterMixedSystem>(myController, this);
    // The mixed-system getter serves until resetDistribution chooses by configuration.
    myActiveGetter = myMixedSystemGetter.get();
    USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor();
    if (usp != nullptr) {
        myWorkingCommand = usp->getNextUspDualLayeredCommand(DualLayeredCommandPtr());
        if (!myWorkingCommand.isNull()) {
            // A clone keeps the current command apart from the working one, whose feed is later
            // balanced and zeroed; replays and the consumption sum need the unchanged values.
            myCurrentCommand = myWorkingCommand->clone();
        }
    }
    createStrategies();
}

// Builds the strategies once and stores them under the names by which findStrategy and
// selectDefaultShifter look them up. Changing a name here breaks those lookups, and the first
// letter counts too: names starting with T can be chosen as the default shifter.
void CSwcCoordDistributor::createStrategies()
{
    CSwcConfiguration* config = configuration();
    const auto add = [&](const char* name, auto strategy) {
        // The raw pointer is taken before the move and stays valid afterwards, because moving a
        // unique_ptr into the list, or growing the list, does not move the strategy itself.
        auto* made = strategy.get();
        TCSI_ASSERT(made != nullptr);
        myStrategies.push_back({name, std::move(strategy)});
        return made;
    };
    // The selection names of "DefaultThreadTensionShifter"; the others by their class names.
    add("TTShifterEmpiricalStrategyNeedleStrokeControlled",
        std::make_unique<CSwcTTShifterEmpiricalStrategyNeedleStrokeControlled>(config));
    add("TTShifterEmpiricalStrategyScaleXControlled",
        std::make_unique<CSwcTTShifterEmpiricalStrategyScaleXControlled>(config));
    auto* consumption = add("TTShifterEmpiricalStrategyThreadConsumptionControlled",
                            std::make_unique<CSwcTTShifterEmpiricalStrategyThreadConsumptionControlled>(config));
    add("TTSNeedlePositionControlled", std::make_unique<CSwcTTSNeedlePositionControlled>(config));
    add("TTSVelkoStrategyNeedleStrokeControlled", std::make_unique<CSwcTTSVelkoStrategyNeedleStrokeControlled>(config));
    add("TTSSignedNeedleStrokeControlled", std::make_unique<CSwcTTSSignedNeedleStrokeControlled>(config));
    add("TTSUnsignedNeedleStrokeControlled", std::make_unique<CSwcTTSUnsignedNeedleStrokeControlled>(config));
    add("CSwcTTShifterStrategyDecorativeStitchPattern",
        std::make_unique<CSwcTTShifterStrategyDecorativeStitchPattern>(config));
    add("CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern",
        std::make_unique<CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern>(config));
    add("CSwcTTShifterStrategyScaleYOnlyStepStitchPattern",
        std::make_unique<CSwcTTShifterStrategyScaleYOnlyStepStitchPattern>(config));
    myRegularPracticalStrategy = add("CSwcTTShifterStrategyRegularPracticalStitchPattern",
                                     std::make_unique<CSwcTTShifterStrategyRegularPracticalStitchPattern>(config));
    add("CSwcTTShifterStrategyDependingOnDirectionOnly",
        std::make_unique<CSwcTTShifterStrategyDependingOnDirectionOnly>(config));
    add("CSwcTTShifterStrategyDependingOnDirectionAndScalings",
        std::make_unique<CSwcTTShifterStrategyDependingOnDirectionAndScalings>(config));
    myOffsetXStrategy = add("CSwcTTShifterStrategyDependingOnOffsetX",
                            std::make_unique<CSwcTTShifterStrategyDependingOnOffsetX>(config));
    // A provisional choice: startBehavior runs selectDefaultShifter, which replaces it with the
    // configured one or with none.
    myShifterStrategy = consumption;
}

// Compares the names exactly and answers null for an unknown one. The static casts at the callers
// rely on the name belonging to the class they cast to.
ISwcThreadTensionStrategy* CSwcCoordDistributor::findStrategy(const char* aName) const
{
    for (const SNamedStrategy& named : myStrategies) {
        if (std::string(named.name) == aName) {
            return named.strategy.get();
        }
    }
    return nullptr;
}

CSwcCoordDistributor::~CSwcCoordDistributor()
{
    // The state objects are members and are destroyed before the reactive base class, so the base
    // must let go of the root state here; otherwise it would keep a pointer to a destroyed tree.
    setRootState(nullptr);
}

CSwcConfiguration* CSwcCoordDistributor::configuration() const
{
    CSwcConfiguration* configuration = myController->getItsCSwcConfiguration();
    TCSI_ASSERT(configuration != nullptr);
    return configuration;
}

// A failed start of the base class is traced and returned, but the axes, the shifter and the
// processor are set up all the same. The configuration has to be in place by now, since
// configuration() asserts it.
bool CSwcCoordDistributor::startBehavior()
{
    const bool started = TCSI::CObservableReactive::startBehavior();
    if (!started) {
        g_trace.line(TCSI::kTraceWarning, " CSwcCoordDistributor::startBehavior() failed !!!");
    }
    CSwcConfiguration* config = configuration();
    distributorAxes()->setNotifyDifferentMaxTraversingRangeOnly(config->getNotifyDifferentMaxTraversingRangeOnly());
    distributorAxes()->getAxisThreadTension()->setMappingActive(
        config->getMappingSewThreadTensionToKvdThreadTensionIsActive());
    distributorAxes()->getAxisPresserFootPressure()->setMappingActive(
        config->getMappingSewPresserFootPressureToKvdPresserFootPressureIsActive());
    // The speed restriction belongs to the concrete clutch class, so it is set when the axis is of
    // that class and skipped for another implementation.
    if (auto* clutch = dynamic_cast<CSwcAxisNeedleBarClutch*>(distributorAxes()->getAxisNeedleBarClutch())) {
        clutch->setNeedleBarClutchSpeedRestriction(config->getNeedleBarClutchSpeedRestriction());
    }
    selectDefaultShifter();
    if (USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor()) {
        usp->notifyCommand(PARI::ParameterConstPtr()); // no tie-up strategy yet
    }
    return started;
}

// Initialises the four strategies that have an initialiser, then takes the clutch setting and the
// choice of getter from the configuration. A changed getter setting therefore takes effect with
// the next call. The result is true on every path.
bool CSwcCoordDistributor::resetDistribution()
{
    myRegularPracticalStrategy->initializeTables();
    myOffsetXStrategy->initializeTables();
    static_cast<CSwcTTShifterStrategyDependingOnDirectionOnly*>(
        findStrategy("CSwcTTShifterStrategyDependingOnDirectionOnly"))
        ->initialize();
    static_cast<CSwcTTShifterStrategyDependingOnDirectionAndScalings*>(
        findStrategy("CSwcTTShifterStrategyDependingOnDirectionAndScalings"))
        ->initialize();
    CSwcConfiguration* config = configuration();
    distributorAxes()->getAxisNeedleBarClutch()->setMyNeedleBarClutchInvolvedAlways(
        config->getSetNeedleBarClutchInvolvedAlways());
    if (config->getEnableGetSeparatedCoords()) {
        myActiveGetter = mySeparatedGetter.get();
    } else {
        myActiveGetter = myMixedSystemGetter.get();
    }
    return true;
}

bool CSwcCoordDistributor::isSeparatedGetterActive() const
{
    return myActiveGetter == mySeparatedGetter.get();
}

// Compares the active leaf with the two known ones; the empty string means that neither is active.
const char* CSwcCoordDistributor::getStateName() const
{
    const FwState* leaf = myStates->root.getActiveLeaf();
    if (leaf == &myStates->active) {
        return "active";
    }
    if (leaf == &myStates->silent) {
        return "silent";
    }
    return "";
}

// Entry action of the working state. It picks up a tie-up value published earlier: a missing value
// or one below 1, such as 0, does nothing, while 1 or more queues a release with count 0 and then
// sends the parameter out again.
void CSwcCoordDistributor::enterWorking()
{
    const PARI::ParameterConstPtr tieUp = PARI::CMsgPARParameterChanged::getParameter(swcroad::kSewTieUpStitches);
    if (!swcparam::hasValue(tieUp) || swcroad::valueOf(tieUp) < 1.0) {
        return;
    }
    releaseDedicatedTieUpStitches(false);
    CMsgPARParameterChangedSender::send(tieUp);
}

// ---- Triggers and queued events --------------------------------------------------------------

std::int32_t CSwcCoordDistributor::handleEvent(FwEvent* aEvent)
{
    // Whether this is the outermost call has to be found out before dispatching. Triggers kept
    // during the transition run once it has returned; a nested call, or one made while the kept
    // triggers run, leaves them to the outer one.
    const bool outermost = !isBusy();
    const std::int32_t result = FwReactive::handleEvent(aEvent);
    if (outermost && !myRunningDeferred) {
        runDeferredTriggers();
    }
    return result;
}

// Dispatches a trigger at once when no transition runs. During a transition it is stored with its
// argument, to run afterwards in the order raised.
void CSwcCoordDistributor::raise(std::int32_t aEventId, std::int32_t aArgument)
{
    if (isBusy()) {
        // See NOTE 1.
        if (myRunningDeferred || myDeferredCount == kMaxDeferred) {
            g_trace.line(TCSI::kTraceWarning, "CSwcCoordDistributor: trigger " + std::to_string(aEventId) +
                                                  " raised again while a deferred trigger runs: dropped");
            return;
        }
        myDeferred[myDeferredCount++] = {aEventId, aArgument};
        return;
    }
    // The argument must be stored before the dispatch, because the handlers fetch it through
    // currentArgument while the trigger is being consumed.
    myTriggerArgument = aArgument;
    FwEvent event(aEventId);
    consumeTrigger(&event);
}

// Runs the kept triggers first in, first out. While the flag is set, a trigger raised from a
// running handler is dropped, so the list cannot grow under the loop; the count is cleared only
// after the last one has run.
void CSwcCoordDistributor::runDeferredTriggers()
{
    if (myDeferredCount == 0) {
        return;
    }
    myRunningDeferred = true;
    for (std::size_t i = 0; i < myDeferredCount; ++i) {
        myTriggerArgument = myDeferred[i].argument;
        FwEvent event(myDeferred[i].id);
        consumeTrigger(&event);
    }
    myDeferredCount = 0;
    myRunningDeferred = false;
}

// Gives a handler the argument of what it is handling, whichever way it came: the three queued
// event classes carry their own value, and anything else uses the argument stored by raise or
// runDeferredTriggers. A new event class with a value needs a case here, or its handler reads a
// stale trigger argument.
std::int32_t CSwcCoordDistributor::currentArgument() const
{
    const FwEvent* event = getCurrentEvent();
    if (event == nullptr) {
        return myTriggerArgument;
    }
    switch (event->getId()) {
    case evSwcUpdateCurrentStitch::kId:
        return static_cast<const evSwcUpdateCurrentStitch*>(event)->value;
    case evSwcUpdateCurrentStitchImmediately::kId:
        return static_cast<const evSwcUpdateCurrentStitchImmediately*>(event)->value;
    case evSwcReleaseDedicatedTieUpStitches::kId:
        return static_cast<const evSwcReleaseDedicatedTieUpStitches*>(event)->value;
    default:
        return myTriggerArgument;
    }
}

void CSwcCoordDistributor::enterSilentMode()
{
    raise(kToEnterSilentMode);
}

void CSwcCoordDistributor::exitSilentMode()
{
    raise(kToExitSilentMode);
}

// The windows work crosswise: in the active state this trigger runs processFeedWindow, and the one
// for the relative window runs processNeedleWindow.
void CSwcCoordDistributor::notifyEnterAbsoluteCoordsWindow()
{
    raise(kToNotifyEnterAbsoluteCoordsWindow);
}

void CSwcCoordDistributor::notifyEnterRelativeCoordsWindow()
{
    raise(kToNotifyEnterRelativeCoordsWindow);
}

// Asks the statechart for the next stitch. While the machine runs, sewing does not consume the
// trigger; when raised from inside a fetch it is deferred.
void CSwcCoordDistributor::startCurrentCombination()
{
    raise(kToStartCurrentCombination);
}

namespace {

// Sends the event; a refused send is fatal.
void sendDistributorEvent(CSwcCoordDistributor* distributor, FwEvent* event, std::int32_t line)
{
    // The qualified call goes straight to the base class's send, past any override. The line
    // argument is what the assertion reports.
    const bool sent = distributor->FwReactive::send(event);
    TCSI_ASSERT_AT(sent, line);
}

// Queues one event of the class unless one is on its way already. The updates of the current
// stitch take this rule: they come in bursts (a new combination changes many parameters at once)
// and are deferred while the machine runs, so one waiting update keeps the queue and the event
// pool from filling.
template <class Event>
void queueDistributorEventOnce(CSwcCoordDistributor* distributor, std::int32_t value, std::int32_t line)
{
    // The first value wins: if updates with hints 1, 2 and 3 arrive before the first is handled,
    // the event carries 1 and the other hints are lost. The count belongs to the event class, not
    // to one distributor.
    if (Event::getPool().getUsedCount() != 0) {
        return;
    }
    sendDistributorEvent(distributor, new Event(value), line);
}

} // namespace

std::int32_t CSwcCoordDistributor::consumeEvent(FwEvent* aEvent)
{
    // The release record is told before the event is dispatched, so a release requested by the
    // handler itself already finds this one taken.
    myTieUpReleases.taken(*aEvent);
    return FwReactive::consumeEvent(aEvent);
}

// Queues an update that sewing refuses while the machine runs. The immediate variant below is
// handled in either case. Each has its own event pool, so one of each can wait at the same time.
void CSwcCoordDistributor::updateCurrentStitch(std::int32_t aPositionHint)
{
    queueDistributorEventOnce<evSwcUpdateCurrentStitch>(this, aPositionHint, 1623);
}

void CSwcCoordDistributor::updateCurrentStitchImmediately(std::int32_t aPositionHint)
{
    queueDistributorEventOnce<evSwcUpdateCurrentStitchImmediately>(this, aPositionHint, 1633);
}

// make() decides whether a further release event is needed; when it answers null nothing is sent.
void CSwcCoordDistributor::queueReleaseDedicatedTieUpStitches(std::int32_t aCount)
{
    if (auto* event = myTieUpReleases.make<evSwcReleaseDedicatedTieUpStitches>(aCount)) {
        sendDistributorEvent(this, event, 1642);
    }
}

// The flag travels as a count, true as 1 and false as 0, which releaseDedicatedTieUpStitchesNow
// passes on to the processor.
void CSwcCoordDistributor::releaseDedicatedTieUpStitches(bool aRelease)
{
    queueReleaseDedicatedTieUpStitches(aRelease ? 1 : 0);
}

// ---- The statechart ----------------------------------------------------------------------------

// The transitions of sewing leave it and come back by history; sewing and its leaves have no
// entry or exit actions, so the action alone is what such a transition does.
std::int32_t CSwcCoordDistributor::onSewing(std::int32_t aEventId)
{
    // Each case accepts a synchronous trigger and its queued event alike, except the release,
    // which exists as an event alone. currentArgument hides the difference.
    switch (aEventId) {
    case kToStartCurrentCombination:
    case evSwcStartCurrentCombination::kId:
        if (myController->isMachineRunning()) {
            return kNotConsumed;
        }
        // The getter receives the working command by reference, which makes the stitch it fetches
        // the one the windows distribute next.
        myActiveGetter->getNextStitch(myWorkingCommand);
        return kConsumed;
    case kToUpdateCurrentStitch:
    case evSwcUpdateCurrentStitch::kId:
        if (myController->isMachineRunning()) {
            return kNotConsumed;
        }
        updateScenario(currentArgument());
        return kConsumed;
    case kToUpdateCurrentStitchImmediately:
    case evSwcUpdateCurrentStitchImmediately::kId:
        // No check for a running machine here: that is the whole difference from the plain update
        // above.
        updateScenario(currentArgument());
        return kConsumed;
    case evSwcReleaseDedicatedTieUpStitches::kId:
        releaseDedicatedTieUpStitchesNow(currentArgument());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSwcCoordDistributor::onActive(std::int32_t aEventId)
{
    // Events not consumed here go on to sewing, the parent state, so the fetch and update events
    // need no case in the leaves.
    switch (aEventId) {
    case kToEnterSilentMode:
        // The switch is static and so holds for all logical axes, not just those a command
        // touches. Moves are off before the state changes, and onSilent turns them on before going
        // back to active.
        CSwcLogicalAxis::setMovesEnabled(false);
        FWK::changeState(&myStates->root, &myStates->silent);
        return kConsumed;
    case kToNotifyEnterRelativeCoordsWindow:
        processNeedleWindow();
        return kConsumed;
    case kToNotifyEnterAbsoluteCoordsWindow:
        processFeedWindow();
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSwcCoordDistributor::onSilent(std::int32_t aEventId)
{
    if (aEventId != kToExitSilentMode) {
        return kNotConsumed; // window triggers are dropped while silent
    }
    CSwcLogicalAxis::setMovesEnabled(true);
    FWK::changeState(&myStates->root, &myStates->active);
    return kConsumed;
}

// ---- The needle and feed windows ---------------------------------------------------------------

void CSwcCoordDistributor::processNeedleWindow()
{
    bool clutched = false;
    // The needle positions are saved before the new command moves the axes. They are taken only
    // while the clutch value is true, so they keep the last such position, from which
    // replayOfCurrentCommand builds its nominal needle position.
    distributorAxes()->getAxisNeedleBarClutch()->getValue(clutched);
    if (clutched) {
        distributorAxes()->getAxisNeedlePositionX()->getValue(myStoredNeedlePositionX);
        distributorAxes()->getAxisNeedlePositionY()->getValue(myStoredNeedlePositionY);
    }
    // Fetches the command whose needle part is used here and whose feed part is used in the feed
    // window. A null command moves nothing, but the notifications below still go out.
    myActiveGetter->getNextCommand(myWorkingCommand);
    if (!myWorkingCommand.isNull()) {
        myLastNeedlePosition = myWorkingCommand->getNeedleX();
        myLastFabricFeedY = myWorkingCommand->getFabricFeedY();
        processAbsoluteCommand(myWorkingCommand);
    }
    myController->forceNotification();
    // A command flagged as a move publishes no penetration position. The flag is left set here,
    // because the feed window needs it for the clutch and clears it.
    if (!myMoveFlag) {
        float penetration = 0.0f;
        distributorAxes()->getAxisNeedlePositionX()->getActualValue(penetration);
        myController->publishParameterChanged(PARI::ParameterConstPtr(
            new PARI::CParameter(swcroad::kSewLastNpxPenetration, PARI::VariantPtr(new PARI::CVariant(penetration)))));
    }
    myController->setTestPin2(false); // the coordinates window was entered
    // Elements with at most two actions publish their pointer index in this window; a count left
    // at its initial -1 does so as well.
    std::int32_t patterns = -1;
    std::int32_t segments = -1;
    std::int32_t actions = -1;
    CSWCHelper::getElementCounts(patterns, segments, actions);
    if (actions <= 2) {
        myController->publishElementPointerIndex();
    }
    // Set from here until the next feed window starts. processDualLayeredCommand reads it to learn
    // whether the needle part of the current stitch has been carried out already.
    myNeedleWindowDone = true;
}

// Second half of a stitch: refreshes the working command, moves the feed axes and then sets the
// clutch. The refresh lets the getter bring the command up to date between the windows.
void CSwcCoordDistributor::processFeedWindow()
{
    myNeedleWindowDone = false;
    myActiveGetter->refreshCommand(myWorkingCommand);
    if (!myWorkingCommand.isNull()) {
        processRelativeCommand(myWorkingCommand);
    }
    // The move flag works once: it engages the clutch for this window and is cleared, so the next
    // window gives false unless a new move command was taken.
    if (myMoveFlag) {
        myMoveFlag = false;
        setNeedleBarClutch(true);
    } else {
        setNeedleBarClutch(false);
    }
    myController->setTestPin2(false);
}

void CSwcCoordDistributor::setNeedleBarClutch(bool aEngage)
{
    // Either source is enough: the controller's forced declutch or the processor's demand. The
    // axis learns whether the clutch is involved before it is told to move, so the move works with
    // the current setting.
    const bool involved = myController->isProcessorDeclutchForced() || isDeclutchDemanded();
    CSwcLogicalAxis* clutch = distributorAxes()->getAxisNeedleBarClutch();
    clutch->setMyIsNeedleBarClutchInvolved(involved);
    clutch->doMove(aEngage);
}

// Carries out the needle part: tells the shifter, moves the needle in X and puts its Y axis to 0,
// then works out the thread consumption. The command itself is not changed.
void CSwcCoordDistributor::processAbsoluteCommand(DualLayeredCommandPtr& aCommand)
{
    if (aCommand.isNull()) {
        return;
    }
    const auto needle = static_cast<float>(aCommand->getNeedleX());
    CSwcLogicalAxis* needleAxis = distributorAxes()->getAxisNeedlePositionX();
    float old = 0.0f;
    // The old position has to be read before doMove, because the shifter is given the pair of old
    // and new.
    needleAxis->getValue(old);
    if (myShifterStrategy != nullptr) {
        myShifterStrategy->notifyNewNeedlePosition(old, needle);
    }
    needleAxis->doMove(needle);
    distributorAxes()->getAxisNeedlePositionY()->doMove(0.0f);
    if (!myCurrentCommand.isNull()) {
        // The sideways part is the needle's relative travel plus the current command's X feed, the
        // lengthwise part its Y feed. Travel 3, X feed 0 and Y feed 4 give the square root of 25,
        // a consumption of 5 mm.
        const double s = aCommand->getRelativeNeedleX() + myCurrentCommand->getFabricFeedX();
        const double y = myCurrentCommand->getFabricFeedY();
        const double consumption = std::sqrt(s * s + y * y);
        if (g_trace.isEnabled(TCSI::kTraceInfo)) {
            g_trace.line(TCSI::kTraceInfo, "ThreadConsumption = " + traceNumber(consumption) +
                                               " mm  Achtung: Tackora noch nicht berücksichtigt......");
        }
        if (myShifterStrategy != nullptr) {
            myShifterStrategy->notifyNewThreadConsumption(static_cast<float>(consumption));
        }
    }
    traceAbsoluteCoords(aCommand);
}

// Carries out the feed part: X, then Y with its length correction, then the upper feed.
void CSwcCoordDistributor::processRelativeCommand(DualLayeredCommandPtr& aCommand)
{
    if (aCommand.isNull()) {
        return;
    }
    distributorAxes()->getAxisX()->doMove(static_cast<float>(aCommand->getFabricFeedX()));
    calcYPosition(aCommand->getFabricFeedY());
    // A copy, so that the balance of the upper feed changes neither the command nor the value
    // already sent to the Y axis.
    auto y = static_cast<float>(aCommand->getFabricFeedY());
    applyUpperFeedYBalance(y);
    distributorAxes()->getAxisUpperFeedY()->doMove(y);
    traceRelativeCoords(aCommand);
}

// Moves the Y axis and, when the processor has the link for the current length, first writes the
// same value into the correction link. A missing link or a refused write gives a Warning, and the
// axis moves in each case.
void CSwcCoordDistributor::calcYPosition(double aY)
{
    USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor();
    if (!swcroad::controlLink(usp, swcroad::kSewLmsCurrentLength).isNull()) {
        const PARI::ParameterConstPtr correction = swcroad::controlLink(usp, swcroad::kSewLmsCorrection);
        if (correction.isNull()) {
            g_trace.line(
                TCSI::kTraceWarning,
                "CActuationDriver::calcYPosition() --> setControlLinkValue( PARI::SEW_LMS_CORRECTION )  FAILED "
                "---> Parameter NOT supported by ControlLink");
        } else {
            // The link's parameter is held as const, so a clone takes the temporary value and is
            // written back, into the temporary layer.
            PARI::ParameterPtr copy = correction->clone();
            copy->setTempValue(static_cast<float>(aY));
            if (!usp->setControlLinkValue(copy, nullptr, true, true, false, PARI::CParameter::eTemporaryLayer)) {
                g_trace.line(TCSI::kTraceWarning,
                             "CActuationDriver::calcYPosition() --> setControlLinkValue( PARI::SEW_LMS_CORRECTION )  "
                             "failed  ControlLink returned false");
            }
        }
    }
    distributorAxes()->getAxisY()->doMove(static_cast<float>(aY));
}

// ---- Balance, ranges and the barrier ------------------------------------------------------------

void CSwcCoordDistributor::takeMoveCommand(DualLayeredCommandPtr& aCommand)
{
    // The flag is what separates a move from a stitch: the next needle window publishes no
    // penetration and the next feed window engages the clutch. Both balances are then applied to
    // the command, as for a sewing command.
    myMoveFlag = true;
    applyBalance(aCommand, true);
    applyBalance(aCommand, false);
}

void CSwcCoordDistributor::takeSewCommand(DualLayeredCommandPtr& aCommand)
{
    myMoveFlag = false;
    applyBalance(aCommand, true);
    applyBalance(aCommand, false);
}

// Sends both halves of a command in one go, without waiting for the windows. A negative pattern
// index means that there is no pattern, and then nothing is changed or moved.
void CSwcCoordDistributor::distributeCommand(DualLayeredCommandPtr& aCommand)
{
    if (CSWCHelper::getPatternIndex() < 0) {
        return;
    }
    applyBalance(aCommand, true);
    applyBalance(aCommand, false);
    processAbsoluteCommand(aCommand);
    processRelativeCommand(aCommand);
}

// Adds the user's balance to one feed coordinate of the command and clamps the result. It changes
// the command in place, so a second call on the same command adds the balance again.
void CSwcCoordDistributor::applyBalance(DualLayeredCommandPtr& aCommand, bool aX)
{
    USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor();
    if (aCommand.isNull() || usp == nullptr) {
        return;
    }
    const PARI::ParameterConstPtr type = swcroad::stateOutput(usp, swcroad::kSewPatternType);
    if (swcparam::hasValue(type) && swcroad::valueOf(type) == kPatternTypeWithoutBalance) {
        return;
    }
    CSwcConfiguration* config = configuration();
    const float resolution = aX ? config->getBalanceXResolution() : config->getBalanceYResolution();
    // Fallback limits, symmetric about 0: 1.08 for X and 5 for Y. An existing axis puts its own
    // bounds in their place.
    float lower = aX ? -1.08f : -5.0f;
    float upper = -lower;
    if (CSwcLogicalAxis* axis = aX ? distributorAxes()->getAxisX() : distributorAxes()->getAxisY()) {
        axis->getMaxValueLowerBound(lower);
        axis->getMaxValueUpperBound(upper);
    }
    // The balance applies unless the segment is marked as selective and the action says no. A
    // selective segment whose action publishes no value is still balanced.
    bool apply = true;
    const PARI::ParameterConstPtr selective = swcroad::stateOutput(usp, swcroad::kSewSegmentHasSelectiveBalanceY);
    if (swcparam::hasValue(selective) && swcroad::valueOf(selective) != 0.0) {
        const PARI::ParameterConstPtr balanced = swcroad::stateOutput(usp, swcroad::kSewActionHasToBeYBalanced);
        apply = !swcparam::hasValue(balanced) || swcroad::valueOf(balanced) != 0.0;
    }
    const std::uint16_t id = aX ? swcroad::kSewBalanceX : swcroad::kSewBalanceY;
    const PARI::ParameterConstPtr balance = swcroad::controlLink(usp, id);
    if (!apply || balance.isNull()) {
        return;
    }
    TCSI_ASSERT_AT(balance->getId() == id, aX ? 460 : 565);
    auto coordinate = static_cast<float>(aX ? aCommand->getFabricFeedX() : aCommand->getFabricFeedY());
    // Example: a balance of 0.05 with a resolution of 0.1 adds 0.05 * 100 * 0.1 = 0.5, so a feed
    // of 2.0 becomes 2.5. With an upper bound of 5, a feed of 4.8 would give 5.3 and is cut to 5.
    coordinate += static_cast<float>(swcroad::valueOf(balance)) * 100.0f * resolution;
    coordinate = std::min(coordinate, upper);
    coordinate = std::max(coordinate, lower);
    if (aX) {
        aCommand->setFabricFeedX(coordinate);
    } else {
        aCommand->setFabricFeedY(coordinate);
    }
}

void CSwcCoordDistributor::applyUpperFeedYBalance(float& aY)
{
    float lower = -5.0f;
    float upper = 5.0f;
    if (CSwcLogicalAxis* axis = distributorAxes()->getAxisUpperFeedY()) {
        axis->getMaxValueLowerBound(lower);
        axis->getMaxValueUpperBound(upper);
    }
    USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor();
    // Without a processor there is no balance to read, and the value goes back exactly as it came,
    // without clamping.
    if (usp == nullptr) {
        return;
    }
    const float resolution = configuration()->getBalanceYResolution();
    const float b = static_cast<float>(swcroad::valueOf(swcroad::controlLink(usp, swcroad::kSewBalanceUpperY))) *
                    100.0f * resolution;
    // The balance makes the feed longer in its own direction: with b = 0.5, -2 becomes -2.5, 2
    // becomes 2.5 and 0 becomes 0.5. A negative b shortens it in the same way.
    aY = aY < 0.0f ? aY - b : aY + b; // 0 counts as positive
    aY = std::min(aY, upper);
    aY = std::max(aY, lower);
}

// Applies fitToNeedleBarRanges to the command's needle position and writes the value back whatever
// the result, so a command that does not fit may still have been changed when aAdjust is set.
bool CSwcCoordDistributor::fitCommandToNeedleBarRanges(DualLayeredCommandPtr& aCommand, bool aAdjust)
{
    if (aCommand.isNull()) {
        return false;
    }
    double value = aCommand->getNeedleX();
    bool adjusted = false;
    const bool fits = fitToNeedleBarRanges(value, aAdjust, adjusted);
    aCommand->setNeedleX(value);
    return fits;
}

// Checks a needle position against the published ranges and, on request, moves it into them and
// behind the barrier. The result describes the final value. Without any published range it is
// false and the value stays as it was.
bool CSwcCoordDistributor::fitToNeedleBarRanges(double& aValue, bool aAdjust, bool& aAdjusted)
{
    aAdjusted = false;
    // Runs for every stitch: the trace text is built only when it is shown.
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.line(TCSI::kTraceInfo, "CSwcCoordDistributor::fitToNeedleBarRanges()     Vor Anpassung   aValue = " +
                                           traceNumber(aValue));
    }
    const std::vector<double> bounds = publishedDistributorVector(swcroad::kKvdAllowedNeedleBarRange);
    std::vector<std::pair<double, double>> ranges;
    // The list is flat, start and end in turn: -4.5, -1, 1, 4.5 gives two ranges. A last number
    // without a partner is ignored.
    for (std::size_t i = 0; i + 1 < bounds.size(); i += 2) {
        ranges.emplace_back(bounds[i], bounds[i + 1]);
    }
    if (ranges.empty()) {
        return false;
    }
    // snapIntoNeedleBarRanges looks for gaps between neighbours and treats the first and last
    // range as the outer ones, which holds only in ascending order.
    std::sort(ranges.begin(), ranges.end());
    if (aAdjust) {
        const double before = aValue;
        snapIntoNeedleBarRanges(aValue, myController->getRestrictedRangeXTolerance(), ranges);
        // Reports the snap into the ranges; the barrier step below works on the value after that.
        aAdjusted = aValue != before;
        if (myController->isMachineRunning()) {
            // The flag is kept by the controller beyond this call, so a fit at standstill also
            // obeys the barrier as long as the flag stays set.
            myController->setXGeometryFlag(true); // the needle-bar barrier is active
        }
        if (myController->isXGeometryFlagSet()) {
            float current = 0.0f;
            // The barrier is judged from where the needle actually is, not from its last commanded
            // position.
            distributorAxes()->getAxisNeedlePositionX()->getActualValue(current);
            applyNeedleBarBarrier(aValue, current);
        }
    }
    // Checked after both adjustments, because the barrier can move a value that the snap had
    // placed inside a range.
    const bool fits = std::any_of(ranges.begin(), ranges.end(), [&](const auto& range) {
        return aValue >= range.first - kInRangeTolerance && aValue <= range.second + kInRangeTolerance;
    });
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.line(TCSI::kTraceInfo, "CSwcCoordDistributor::fitToNeedleBarRanges()     Nach Anpassung  aValue = " +
                                           traceNumber(aValue));
    }
    return fits;
}

// Keeps the needle from crossing out of the barrier pair it stands in. The value is rounded to
// 0.01 before anything else, so it comes back rounded even when there is no barrier or the move is
// too small to matter.
void CSwcCoordDistributor::applyNeedleBarBarrier(double& aValue, double aCurrent) const
{
    const double c = quantiseDistributorValue(aCurrent);
    aValue = quantiseDistributorValue(aValue);
    const std::vector<double> barrier = publishedDistributorVector(swcroad::kKvdNeedleBarBarrier);
    if (barrier.size() < 2 || std::fabs(c - aValue) <= kBarrierMinMove) {
        return;
    }
    double low = 0.0;
    double high = 0.0;
    for (std::size_t i = 0; i + 1 < barrier.size(); i += 2) {
        low = barrier[i];
        high = barrier[i + 1];
        // The pair that holds the current position decides. With pairs -4.5 to -1 and 1 to 4.5 and
        // the needle at 2, the search stops at the second pair.
        if (low <= c && c <= high) {
            break; // else the last pair examined stays
        }
    }
    low = quantiseDistributorValue(low);
    high = quantiseDistributorValue(high);
    // The target is stopped 0.1 inside the bound it would cross. From 2 in the pair 1 to 4.5, a
    // target of -1 lies below 1 and becomes 1.1, while a target of 5 becomes 4.4.
    if (c < aValue && aValue > high) {
        aValue = high - kBarrierBackOff;
    } else if (c >= aValue && aValue < low) {
        aValue = low + kBarrierBackOff;
    }
}

// ---- Scenario, set-points and switches -----------------------------------------------------------

void CSwcCoordDistributor::updateScenario(std::int32_t aPositionHint)
{
    // The getter may exchange the working command here, so the next window sees the updated
    // stitch. The presser-foot pressure is then set again from the helper; the parameter it
    // reports as used is not needed.
    myActiveGetter->updateScenario(myWorkingCommand, aPositionHint);
    PARI::ParameterConstPtr used;
    distributorAxes()->getAxisPresserFootPressure()->doMove(CSWCHelper::getPresserFootPressure(used));
}

// Moves the feed axes to the coordinates the processor holds. When it has none the result is false
// and no axis has moved. Y goes through calcYPosition so that the length correction is written
// along with the move.
bool CSwcCoordDistributor::adoptProcessorCoords()
{
    USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor();
    double x = 0.0;
    double y = 0.0;
    // The processor's current coordinates go by its facade's name getAuxiliaryGeneratorOffsets.
    if (usp == nullptr || !usp->getAuxiliaryGeneratorOffsets(x, y)) {
        return false;
    }
    distributorAxes()->getAxisX()->doMove(static_cast<float>(x));
    calcYPosition(y);
    updateProcessorValue(false);
    return true;
}

void CSwcCoordDistributor::updatePresserFootPressure(float aPressure)
{
    distributorAxes()->getAxisPresserFootPressure()->doMove(aPressure);
}

// Works the upper feed out again from the working command's Y feed, for instance after its balance
// changed. Without a command the feed counts as 0, to which the balance is still added, so the
// axis moves to the balance alone.
void CSwcCoordDistributor::updateUpperFeedY()
{
    auto y = myWorkingCommand.isNull() ? 0.0f : static_cast<float>(myWorkingCommand->getFabricFeedY());
    applyUpperFeedYBalance(y);
    distributorAxes()->getAxisUpperFeedY()->doMove(y);
}

// Uses the same static switch as the silent mode but leaves the state alone: windows are still
// processed, with the axis moves turned off. Leaving the silent mode also turns the switch on
// again.
void CSwcCoordDistributor::disableActuations()
{
    CSwcLogicalAxis::setMovesEnabled(false);
}

void CSwcCoordDistributor::enableActuations()
{
    CSwcLogicalAxis::setMovesEnabled(true);
}

// Both getters are told, not just the active one, so the setting still holds after
// resetDistribution has exchanged them. The same goes for the securing stitches below.
void CSwcCoordDistributor::setRelativeCoordRegion(bool aRelative)
{
    mySeparatedGetter->setRelativeCoordRegion(aRelative);
    myMixedSystemGetter->setRelativeCoordRegion(aRelative);
}

void CSwcCoordDistributor::setZRLInsertSecuringStitchesIsActive(bool aActive)
{
    mySeparatedGetter->setZRLInsertSecuringStitchesIsActive(aActive);
    myMixedSystemGetter->setZRLInsertSecuringStitchesIsActive(aActive);
}

// ---- Thread tension -------------------------------------------------------------------------------

namespace {

constexpr std::uint16_t kSewThreadTensionId = 14;
constexpr std::uint16_t kSewStepStitchRatio = 559;      // SEW_STEP_STITCH_RECOGNITION_SL_SW_RATIO
constexpr std::uint16_t kSewLmrStrategyIsActive = 558;  // SEW_TT_STRATEGY_DEPENDING_ON_LMR_IS_ACTIV
constexpr std::uint16_t kSewSlSwStrategyIsActive = 564; // SEW_TT_STRATEGY_DEPENDING_ON_SL_SW_IS_ACTIV
constexpr std::uint16_t kSewDirectionalIsActive = 565;  // SEW_TT_STRATEGY_DEPENDING_ON_DIRECTIONAL_SEWING_IS_ACTIV

// The last published value of the switch holds a TEMP value that is true.
bool isSwitchOn(std::uint16_t id)
{
    const PARI::ParameterConstPtr published = PARI::CMsgPARParameterChanged::getParameter(id);
    return swcparam::hasValue(published) && swcroad::valueOf(published) != 0.0;
}

} // namespace

// Clears the selection first, so an unknown name leaves no shifter at all; the users of
// myShifterStrategy check for null. The emphasis is set with each selection.
void CSwcCoordDistributor::selectDefaultShifter()
{
    CSwcConfiguration* config = configuration();
    myShifterStrategy = nullptr;
    const std::string wanted = config->getDefaultThreadTensionShifter();
    for (const SNamedStrategy& named : myStrategies) {
        // Only the seven shifters of the needle's movement and the thread consumption have a
        // selection name; the others are found by category.
        if (wanted == named.name && named.name[0] == 'T') {
            myShifterStrategy = static_cast<ISwcThreadTensionShifter*>(named.strategy.get());
            myShifterStrategy->setEmphasis(config->getDefaultThreadTensionShifterEmphasis());
            return;
        }
    }
}

// Chooses the shifter by stitch category. The default is selected first and stays in force when
// the parameter has no value, the category is not listed or its switch is off: category 2 with the
// practical-stitch shifter disabled ends with the default.
void CSwcCoordDistributor::selectThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter)
{
    selectDefaultShifter();
    distributorAxes()->getAxisThreadTension()->reset();
    if (swcparam::hasValue(aParameter)) {
        CSwcConfiguration* config = configuration();
        const auto category = static_cast<std::int32_t>(swcroad::valueOf(aParameter));
        if (category == 1 && config->getStepStitchTTShifterIsEnabled()) {
            myShifterStrategy = static_cast<ISwcThreadTensionShifter*>(
                findStrategy("CSwcTTShifterStrategyScaleYOnlyStepStitchPattern"));
        } else if (category == 2 && config->getPracticalStitchTTShifterIsEnabled()) {
            myShifterStrategy = static_cast<ISwcThreadTensionShifter*>(
                findStrategy("CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern"));
        } else if (category == 3 && config->getDecorativeStitchTTShifterIsEnabled()) {
            myShifterStrategy =
                static_cast<ISwcThreadTensionShifter*>(findStrategy("CSwcTTShifterStrategyDecorativeStitchPattern"));
        } else if (category == 4 && isSwitchOn(kSewSlSwStrategyIsActive)) {
            // Prepared before it becomes the selected shifter, and so before recalculate() runs on
            // it below.
            myRegularPracticalStrategy->prepareSelection();
            myShifterStrategy = myRegularPracticalStrategy;
        }
    }
    // The axis was reset above, so the chosen shifter, default or not, has to work its value out
    // again.
    if (myShifterStrategy != nullptr) {
        myShifterStrategy->recalculate();
    }
}

// Chooses the additional strategy for directional sewing: 4 for direction only, 5 for direction
// and scalings. Anything else, or a switch that is off, leaves none, and notifyOrientationAngle
// then does nothing.
void CSwcCoordDistributor::selectDirectionalThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter)
{
    myDirectionalStrategy = nullptr;
    if (swcparam::hasValue(aParameter) && isSwitchOn(kSewDirectionalIsActive)) {
        const auto choice = static_cast<std::int32_t>(swcroad::valueOf(aParameter));
        if (choice == 4) {
            myDirectionalStrategy = static_cast<ISwcTTShifterStrategyDirectionalSewing*>(
                findStrategy("CSwcTTShifterStrategyDependingOnDirectionOnly"));
        } else if (choice == 5) {
            myDirectionalStrategy = static_cast<ISwcTTShifterStrategyDirectionalSewing*>(
                findStrategy("CSwcTTShifterStrategyDependingOnDirectionAndScalings"));
        }
    }
    if (myDirectionalStrategy == nullptr) {
        return;
    }
    const PARI::ParameterConstPtr angle =
        swcroad::controlLink(myController->getItsIUniversalSewingProcessor(), swcroad::kSewPatternOrientationAngle);
    // Hands the present angle on right after the choice, by way of the controller, instead of
    // waiting for the next change of angle.
    if (swcparam::hasValue(angle)) {
        myController->notifyOrientationAngle(angle);
    }
}

void CSwcCoordDistributor::notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter)
{
    if (myDirectionalStrategy != nullptr) {
        myDirectionalStrategy->notifyOrientationAngle(aParameter);
    }
}

// Tells whether the pattern is narrow enough, compared with its length, for the offset strategy.
// It needs the switch on, an unrotated pattern, and values for the ratio and both scales; if one
// is missing the answer is no.
bool CSwcCoordDistributor::isOffsetXStrategyDue() const
{
    if (!isSwitchOn(kSewLmrStrategyIsActive) || myController->isPatternRotated()) {
        return false;
    }
    const PARI::ParameterConstPtr ratio = PARI::CMsgPARParameterChanged::getParameter(kSewStepStitchRatio);
    USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor();
    const PARI::ParameterConstPtr scaleX = swcroad::controlLink(usp, swcroad::kSewScaleX);
    const PARI::ParameterConstPtr scaleY = swcroad::controlLink(usp, swcroad::kSewScaleY);
    if (!swcparam::hasValue(ratio) || !swcparam::hasValue(scaleX) || !swcparam::hasValue(scaleY)) {
        return false;
    }
    float lower = 0.0f;
    float upper = 0.0f;
    distributorAxes()->getAxisNeedlePositionX()->getMaxValueLowerBound(lower);
    distributorAxes()->getAxisNeedlePositionX()->getMaxValueUpperBound(upper);
    float feedUpper = 0.0f;
    distributorAxes()->getAxisY()->getMaxValueUpperBound(feedUpper);
    // The ratio is a percentage. With ratio 50, needle bounds of -4.5 and 4.5, X scale 0.25, an
    // upper feed bound of 5 and Y scale 1, the width is 2.25 and the length 5: 0.45 is not above
    // 0.5, so the strategy is due. An X scale of 0.5 gives 0.9 and it is not.
    const double limit = swcroad::valueOf(ratio) / 100.0;
    const double width = swcroad::valueOf(scaleX) * static_cast<double>(upper - lower);
    const double length = swcroad::valueOf(scaleY) * static_cast<double>(feedUpper);
    // The test for a length above 0 comes first and keeps the division from running with 0.
    return length > 0.0 && width / length <= limit;
}

// Passes a new scale to the selected shifter, then to the directional strategy and last to the
// offset strategy when it is due. A temporary tension value ends the call before that, so the
// strategies do not override it.
void CSwcCoordDistributor::notifyScaleChanged(const PARI::ParameterConstPtr& aParameter)
{
    USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor();
    const PARI::ParameterConstPtr tension = swcroad::controlLink(usp, kSewThreadTensionId);
    if (!tension.isNull() && tension->hasLayerValue(PARI::CParameter::eTemporaryLayer)) {
        return; // a tension the user set for the moment
    }
    if (myShifterStrategy != nullptr) {
        myShifterStrategy->notifyScaleChanged(aParameter);
    }
    if (myDirectionalStrategy != nullptr) {
        myDirectionalStrategy->notifyScaleChanged(aParameter);
    }
    if (isOffsetXStrategyDue()) {
        myOffsetXStrategy->notifyScaleChanged(aParameter);
    }
    // The strategies may have changed the pattern's tension: it is written back layer by layer.
    const PARI::ParameterConstPtr written = swcroad::controlLink(usp, kSewThreadTensionId);
    if (written.isNull()) {
        return;
    }
    // Only layers that hold a value are written, each from a fresh clone, so an empty layer does
    // not gain a value by this.
    for (const std::int32_t layer :
         {PARI::CParameter::eTemporaryLayer, PARI::CParameter::eUserLayer, PARI::CParameter::eDefaultLayer}) {
        if (written->hasLayerValue(layer)) {
            usp->setControlLinkValue(written->clone(), nullptr, true, true, true, layer);
        }
    }
}

void CSwcCoordDistributor::updateThreadTension()
{
    const PARI::ParameterConstPtr tension =
        swcroad::controlLink(myController->getItsIUniversalSewingProcessor(), kSewThreadTensionId);
    if (!swcparam::hasValue(tension)) {
        return;
    }
    CSwcLogicalAxis* axis = distributorAxes()->getAxisThreadTension();
    // The value has to be stored on the axis first, because doMove() without an argument is given
    // no target of its own.
    axis->setMyThreadTensionValue(static_cast<float>(swcroad::valueOf(tension)));
    axis->doMove();
}

// ---- Services of the sewing worker ---------------------------------------------------------------

namespace {

// One flag for the whole process, reached through static methods, so every distributor shares it
// and it outlives each of them.
bool g_logicalAxesFlag = false;

constexpr std::uint16_t kKvdTieUpStitches = 394; // KVD_TIE_UP_STITCHES

// To 0.001, halves away from zero.
double quantiseToThousandth(double value)
{
    // Example: 1.2344 becomes 1234.4, is rounded to 1234 and returns as 1.234.
    return static_cast<double>(CSWCHelper::roundToLong(value * 1000.0)) / 1000.0;
}

} // namespace

bool CSwcCoordDistributor::getLogicalAxesFlag()
{
    return g_logicalAxesFlag;
}

void CSwcCoordDistributor::setLogicalAxesFlag(bool aFlag)
{
    g_logicalAxesFlag = aFlag;
}

// Without a processor there is no demand.
bool CSwcCoordDistributor::isDeclutchDemanded() const
{
    USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor();
    return usp != nullptr && usp->isNeedleBarClutchRequired();
}

// Works in one direction: it enables the clutch on demand but does not disable it when the demand
// has gone. restoreDeclutch and setDeclutchForced do that.
void CSwcCoordDistributor::applyDeclutchDemand()
{
    if (isDeclutchDemanded()) {
        distributorAxes()->getAxisNeedleBarClutch()->enable();
    }
}

// Goes by the forced flag alone and does not ask the processor, unlike setDeclutchForced.
void CSwcCoordDistributor::restoreDeclutch()
{
    CSwcLogicalAxis* clutch = distributorAxes()->getAxisNeedleBarClutch();
    if (myDeclutchForced) {
        clutch->enable();
    } else {
        clutch->disable();
    }
}

void CSwcCoordDistributor::setDeclutchForced(bool aForced)
{
    if (aForced == myDeclutchForced) {
        // Repeating the same state does not touch the clutch axis.
        return;
    }
    myDeclutchForced = aForced;
    CSwcLogicalAxis* clutch = distributorAxes()->getAxisNeedleBarClutch();
    if (aForced) {
        clutch->enable();
    } else if (!isDeclutchDemanded()) {
        clutch->disable();
    }
}

// Parks the clutch: stores on the axis whether it is involved and engaged, then disengages and
// disables it. The reading has to come first, since the move overwrites the engaged value.
// restoreClutch uses what is stored, so the two belong together as a pair.
void CSwcCoordDistributor::resetClutchAxis()
{
    CSwcLogicalAxis* clutch = distributorAxes()->getAxisNeedleBarClutch();
    if (clutch == nullptr) {
        return;
    }
    bool engaged = false;
    clutch->getValue(engaged);
    const bool involved = clutch->getMyIsNeedleBarClutchInvolved();
    clutch->setMyNeedleBarClutchHasToBeEnabled(involved);
    clutch->setMyNeedleBarClutchHasToBeEngaged(engaged);
    clutch->doMove(false);
    clutch->disable();
}

void CSwcCoordDistributor::restoreClutch()
{
    CSwcLogicalAxis* clutch = distributorAxes()->getAxisNeedleBarClutch();
    if (clutch == nullptr) {
        return;
    }
    // Enabled or disabled first and moved afterwards, the reverse of the order in resetClutchAxis.
    if (clutch->getMyNeedleBarClutchHasToBeEnabled()) {
        clutch->enable();
    } else {
        clutch->disable();
    }
    clutch->doMove(clutch->getMyNeedleBarClutchHasToBeEngaged());
}

void CSwcCoordDistributor::setNeedleBarClutchState(bool)
{
    // Marks a move: the next feed window engages the clutch and clears the flag, and a needle
    // window before it publishes no penetration position.
    myMoveFlag = true;
}

void CSwcCoordDistributor::releaseDedicatedTieUpStitchesNow(std::int32_t aCount)
{
    // The forced declutch is ended and the current stitch updated before the processor releases
    // its stitches. It receives a clone, so what it does with the command leaves the current one
    // untouched, or a null command when there is none.
    myController->setDeclutchForced(false);
    myController->updateCurrentStitch(-1, false);
    if (USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor()) {
        usp->releaseDedicatedTieUpStitches(aCount, myCurrentCommand.isNull() ? DualLayeredCommandPtr()
                                                                             : myCurrentCommand->clone());
    }
}

// Asks for a tie-up value of 0, then publishes the parameter set aside by reprocessCurrentCommand
// or processDualLayeredCommand. That parameter is cleared after use, so a second call does not
// publish it again.
void CSwcCoordDistributor::resetTieUpStitches()
{
    CMsgPARChangeParameterSender::send(PARI::ParameterConstPtr(
        new PARI::CParameter(kKvdTieUpStitches, PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})))));
    if (!mySetAsideParameter.isNull()) {
        myController->publishParameterChanged(mySetAsideParameter->clone());
        mySetAsideParameter = PARI::ParameterConstPtr();
    }
    updateProcessorValue(false);
}

// Zeroes the feed in the working command as well as on the axes; otherwise a later use of the
// command, such as updateUpperFeedY, would bring the old feed back. Going through calcYPosition
// also sets the length correction to 0.
void CSwcCoordDistributor::resetFeed()
{
    if (!myWorkingCommand.isNull()) {
        myWorkingCommand->setFabricFeedX(0.0);
        myWorkingCommand->setFabricFeedY(0.0);
    }
    distributorAxes()->getAxisX()->doMove(0.0f);
    calcYPosition(0.0);
}

// Builds the command to be sewn again: a clone of the current one whose nominal needle position is
// the one saved in the needle window, to 0.001. Without a current command it is null, which
// callers that change it have to check.
DualLayeredCommandPtr CSwcCoordDistributor::replayOfCurrentCommand() const
{
    if (myCurrentCommand.isNull()) {
        return DualLayeredCommandPtr();
    }
    DualLayeredCommandPtr copy = myCurrentCommand->clone();
    copy->setNominalNeedleX(quantiseToThousandth(myStoredNeedlePositionX));
    return copy;
}

void CSwcCoordDistributor::reprocessCurrentCommand()
{
    // Sets aside a tie-up value of 0, which resetTieUpStitches publishes later.
    mySetAsideParameter = PARI::ParameterConstPtr(
        new PARI::CParameter(kKvdTieUpStitches, PARI::VariantPtr(new PARI::CVariant(std::int32_t{0}))));
    resetFeed();
    myReplayedCommand = replayOfCurrentCommand();
    if (USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor()) {
        usp->reprocessCommand(myReplayedCommand);
    }
}

// Starts a replay with two commands for the processor. The caller's parameter is set aside for
// resetTieUpStitches and may be null, in which case nothing is published there. The feed is zeroed
// first, so the fabric stands still for the replay.
void CSwcCoordDistributor::processDualLayeredCommand(bool aFlag, const PARI::ParameterConstPtr& aParameter)
{
    mySetAsideParameter = aParameter;
    resetFeed();
    myReplayedCommand = replayOfCurrentCommand();
    if (!myReplayedCommand.isNull()) {
        // The flag is put on the replay alone. When the second command is a clone of the current
        // one, it keeps its own break-at-end value.
        myReplayedCommand->setBreakAtEnd(aFlag ? 1 : 0);
    }
    // The second command is the current one unchanged once the needle has moved to the replay's
    // position, else the replay itself.
    DualLayeredCommandPtr second = myReplayedCommand;
    if (myNeedleWindowDone && !myReplayedCommand.isNull()) {
        const double needle = myReplayedCommand->getNominalNeedleX();
        myReplayedCommand->setNeedleX(needle);
        distributorAxes()->getAxisNeedlePositionX()->doMove(static_cast<float>(needle));
        second = myCurrentCommand->clone();
    }
    if (USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor()) {
        usp->processDualLayeredCommand(myReplayedCommand, second);
    }
}

// Hands the processor the replay together with the working command, then asks it to update its
// value.
void CSwcCoordDistributor::processNextCommand()
{
    myReplayedCommand = replayOfCurrentCommand();
    if (USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor()) {
        usp->processNextCommand(myReplayedCommand, myWorkingCommand);
    }
    updateProcessorValue(false);
}

void CSwcCoordDistributor::handleRestartSegment(std::int32_t aSegment)
{
    // Cleared even when there is no processor to restart.
    myRestartFlag = false;
    USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor();
    if (usp == nullptr) {
        return;
    }
    // The second argument is true when no restart is pending at the controller. The size of the
    // back-stepping history is set again from the configuration after the restart.
    usp->restartSegment(aSegment, !myController->isRestartPending());
    usp->setBackSteppingHistorySize(configuration()->getBackSteppingHistorySize());
}

// True opens the X axis over its full bounds with half their distance as stroke: bounds of -1 and
// 1 give a stroke of 1. False sets the range and stroke to 0.
void CSwcCoordDistributor::setXAxisRangeCentred(bool aCentred)
{
    CSwcLogicalAxis* axis = distributorAxes()->getAxisX();
    if (!aCentred) {
        axis->setMaxTraversingRange(0.0f, 0.0f, 0.0f, false);
        return;
    }
    float lower = 0.0f;
    float upper = 0.0f;
    axis->getMaxValueLowerBound(lower);
    axis->getMaxValueUpperBound(upper);
    axis->setMaxTraversingRange(lower, upper, (upper - lower) * 0.5f, false);
}

// Passes the largest strokes and ranges of the coming stitches to the axes. X gets the full
// centred range instead of the given one when fabric may have to move sideways for other reasons.
void CSwcCoordDistributor::setMaxDifferenceCoords(float aNeedleXStroke, float aNeedleXLower, float aNeedleXUpper,
                                                  float aNeedleYStroke, float aNeedleYLower, float aNeedleYUpper,
                                                  float aFeedXStroke, float aFeedXLower, float aFeedXUpper,
                                                  float aFeedYStroke, float aFeedYLower, float aFeedYUpper, bool aForce)
{
    distributorAxes()->getAxisNeedlePositionX()->setMaxTraversingRange(aNeedleXLower, aNeedleXUpper, aNeedleXStroke,
                                                                       aForce);
    distributorAxes()->getAxisNeedlePositionY()->setMaxTraversingRange(aNeedleYLower, aNeedleYUpper, aNeedleYStroke,
                                                                       aForce);
    USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor();
    double angle = swcroad::valueOf(swcroad::controlLink(usp, swcroad::kSewCombinationOrientationAngle)) +
                   swcroad::valueOf(swcroad::controlLink(usp, swcroad::kSewPatternOrientationAngle));
    // Brings the sum of both angles down to at most 360: 350 and 20 make 370, which becomes 10.
    // Angles within 0.01 of 0 or of a full turn count as not rotated below.
    while (angle > 360.0) {
        angle -= 360.0;
    }
    const PARI::ParameterConstPtr balance = swcroad::controlLink(usp, swcroad::kSewBalanceX);
    const bool balanced = swcparam::hasValue(balance) && swcroad::valueOf(balance) != 0.0;
    const bool sideways = usp != nullptr && usp->isSidewayMotionRequired();
    if ((angle > 0.01 && angle < 359.99) || sideways || balanced) {
        setXAxisRangeCentred(true);
    } else {
        distributorAxes()->getAxisX()->setMaxTraversingRange(aFeedXLower, aFeedXUpper, aFeedXStroke, aForce);
    }
    distributorAxes()->getAxisY()->setMaxTraversingRange(aFeedYLower, aFeedYUpper, aFeedYStroke, aForce);
    // Changes the by-value limits after the Y axis has taken them, so the balance affects the
    // upper feed alone. With a balance of 0.5, limits of -3 and 3 become -3.5 and 3.5 as long as
    // the axis bounds allow it.
    applyUpperFeedYBalance(aFeedYLower);
    applyUpperFeedYBalance(aFeedYUpper);
    distributorAxes()->getAxisUpperFeedY()->setMaxTraversingRange(aFeedYLower, aFeedYUpper, aFeedYStroke, aForce);
}

void CSwcCoordDistributor::setStitchLengthSuppressed(bool aSuppressed)
{
    myStitchLengthSuppressed = aSuppressed;
}

// Like the forwards that follow, this does nothing when the controller has no processor, so
// callers need not check.
void CSwcCoordDistributor::notifyProcessor()
{
    if (USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor()) {
        usp->notifyBehaviour();
    }
}

void CSwcCoordDistributor::signalProcessor()
{
    if (USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor()) {
        usp->signal();
    }
}

void CSwcCoordDistributor::updateProcessorState()
{
    if (USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor()) {
        usp->updateState();
    }
}

void CSwcCoordDistributor::updateProcessorValue(bool aFlag)
{
    if (USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor()) {
        usp->updateValue(aFlag);
    }
}

void CSwcCoordDistributor::resetProcessorValue()
{
    updateProcessorValue(false);
}

// startBehavior uses the same processor call with a null parameter to say that there is no
// strategy yet.
void CSwcCoordDistributor::setTieUpStrategy(const PARI::ParameterConstPtr& aParameter)
{
    if (USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor()) {
        usp->notifyCommand(aParameter);
    }
}

// ---- The command tables of the trace -------------------------------------------------------------

namespace {

constexpr const char* kCoordsTableTitles = "  Pat  Seg  Act                 Axis-Coords   Tackora   Segment-Length";

// "coords" with the element's indices and the scale's value; a scale of another id is fatal.
std::string coordsTableHead(USPI::IUniversalSewingProcessor* usp, std::uint16_t scaleId, std::int32_t line,
                            const char* scaleTitle)
{
    // The indices start at -1, which is what the table shows for an element that the helper leaves
    // unset.
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    CSWCHelper::getElementIndices(pattern, segment, action);
    const PARI::ParameterConstPtr scale = swcroad::controlLink(usp, scaleId);
    TCSI_ASSERT_AT(scale.isNull() || scale->getId() == scaleId, line);
    return "coords " + formattedCoord("%4d", pattern) + formattedCoord("%5d", segment) + formattedCoord("%5d", action) +
           "  " + scaleTitle + formattedCoord("%5.3f", swcroad::valueOf(scale));
}

} // namespace

// Writes the needle half of the trace table. It returns before any value is fetched when Info is
// off, because it is called for every needle command.
void CSwcCoordDistributor::traceAbsoluteCoords(const DualLayeredCommandPtr& aCommand)
{
    if (!g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor();
    const std::string head = coordsTableHead(usp, swcroad::kSewScaleX, 2183, " ScaleX ");
    float tension = 0.0f;
    distributorAxes()->getAxisThreadTension()->getValue(tension);
    const auto line = [](const std::string& text) { g_trace.line(TCSI::kTraceInfo, text); };
    line("--- processAbsCoords() ---------------------------------------------------");
    line(kCoordsTableTitles);
    line(head + "   NPX  " + formattedCoord("%6.3f", aCommand->getNeedleX()) +
         (aCommand->getCommandType() == 11 ? "      ON   " : "     OFF   ") +
         formattedCoord("%17d", static_cast<std::int32_t>(++myTraceCounter)));
    line("                                NPY    none   TTA  " + formattedCoord("%6.3f", tension) +
         "   Achtung, das ist immer ein alter Wert....weil hier noch nicht berechnet...");
    line("--------------------------------------------------------------- done ---");
}

// Writes the feed half of the table. processRelativeCommand calls it last, so the lengths are read
// after the axes were told to move and the correction was written. The feed shown is the command's
// own value, without the balance of the upper feed.
void CSwcCoordDistributor::traceRelativeCoords(const DualLayeredCommandPtr& aCommand)
{
    if (!g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    USPI::IUniversalSewingProcessor* usp = myController->getItsIUniversalSewingProcessor();
    const std::string head = coordsTableHead(usp, swcroad::kSewScaleY, 2265, " ScaleY ");
    const double lms = swcroad::valueOf(swcroad::controlLink(usp, swcroad::kSewLmsCurrentLength));
    const double accumulated = swcroad::valueOf(swcroad::controlLink(usp, swcroad::kSewSegmentAccumulatedLength));
    const auto line = [](const std::string& text) { g_trace.line(TCSI::kTraceInfo, text); };
    line("--- processRelCoords() ---------------------------------------------------------------");
    line(kCoordsTableTitles);
    line(head + "   FFX  " + formattedCoord("%6.3f", aCommand->getFabricFeedX()) +
         (aCommand->getCommandType() == 11 ? "     ON        " : "     OFF       ") + "LMS-Value    " +
         formattedCoord("%9.3f", lms) + "mm   FFY  " + formattedCoord("%6.3f", aCommand->getFabricFeedY()) +
         "AccumulatedY " + formattedCoord("%9.3f", accumulated) + "mm");
    line("----------------------------------------------------------------------------- done ---");
}

} // namespace SWC

// NOTE 1: a getter that receives no command restarts the combination, and the restart comes back
// into startCurrentCombination while the distributor is still inside the transition that fetched.
// Dispatched at once it would fetch again inside that transition and, with a processor that keeps
// answering nothing, recurse until the stack is gone. A trigger raised while a transition runs is
// therefore kept and run right after it; one raised again while those kept triggers run is
// dropped with a Warning, so a processor without commands costs two fetches, not the stack.
