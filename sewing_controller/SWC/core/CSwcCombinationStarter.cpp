/*
 * Finds the patterns of a combination that carry a length control marker, and restarts sewing at a
 * chosen element. analyseCombination() stores the index of each kind of marked pattern, and the
 * rewinds to those patterns use the stored indexes, so the analysis has to run first. Such a
 * rewind is posted as an event to the starter itself and carried out by onWorking(), which ends in
 * restartAt(); other restarts call restartAt() directly. The length control mode can also be
 * saved, restored and turned into the flags that show which kind of control is active.
 */
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"

#include "framework/statecharts/FwStateMachine.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcEvents.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/SElementAddress.h"

#include <string>

namespace SWC {

namespace {

constexpr std::uint16_t kStarterLengthControlMode = 82;      // SEW_LENGTH_CONTROL_MODE
constexpr std::uint16_t kStarterLmsIsActive = 122;           // SEW_LMS_IS_ACTIVE
constexpr std::uint16_t kStarterManualIsActive = 61;         // SEW_MANUAL_IS_ACTIVE
constexpr std::uint16_t kStarterStitchCounterIsActive = 123; // SEW_STITCH_COUNTER_IS_ACTIVE
constexpr std::uint16_t kStarterMmCounterIsActive = 314;     // SEW_MM_COUNTER_IS_ACTIVE
constexpr std::uint16_t kStarterModel = 256;                 // KVD_MODEL

PARI::ParameterPtr starterFlag(std::uint16_t id, bool value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

PARI::ParameterPtr starterFlagWithoutValue(std::uint16_t id)
{
    // analyseCombination() publishes a flag in this form as long as no pattern with the marker has
    // been found, and with the value false once one has. Receivers can so tell a missing marker
    // from an inactive one.
    return PARI::ParameterPtr(new PARI::CParameter(id));
}

// The value as a long; false without a value or for a value that is no number.
bool starterLongOf(const PARI::ParameterConstPtr& parameter, std::int32_t& value)
{
    // On false the caller's variable keeps its content, which saveLengthControlMode() and
    // setLengthControlModeWidgets() rely on.
    if (!swcparam::hasValue(parameter) || !swcparam::valueOf(parameter)->isScalar()) {
        return false;
    }
    value = swcparam::valueOf(parameter)->getLong();
    return true;
}

} // namespace

class CSwcCombinationStarter_ROOT : public FWK::CRootState {};

class CSwcCombinationStarter_working : public FWK::COrState<CSwcCombinationStarter> {
public:
    CSwcCombinationStarter_working(CSwcCombinationStarter* owner, FwState* parent)
        : FWK::COrState<CSwcCombinationStarter>(owner, parent, {&CSwcCombinationStarter::onWorking})
    {
    }
};

class CSwcCombinationStarter_regularSewing : public FWK::CLeaf<CSwcCombinationStarter> {
public:
    CSwcCombinationStarter_regularSewing(CSwcCombinationStarter* owner, FwState* parent, FwComponentState* root)
        : FWK::CLeaf<CSwcCombinationStarter>(owner, parent, root, {})
    {
    }
};

CSwcCombinationStarter::CSwcCombinationStarter(ISewingController* aController, FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CSwcCombinationStarter"), myController(aController),
      myRoot(std::make_unique<CSwcCombinationStarter_ROOT>())
{
    TCSI_ASSERT(aController != nullptr);
    // Built from the outside in, because each state takes a pointer to its parent, and the
    // defaults can be set once the children exist.
    myWorking = std::make_unique<CSwcCombinationStarter_working>(this, myRoot.get());
    myRegularSewing = std::make_unique<CSwcCombinationStarter_regularSewing>(this, myWorking.get(), myRoot.get());
    myWorking->setDefault(myRegularSewing.get());
    myRoot->setDefault(myWorking.get());
    setRootState(myRoot.get());
    // Owned by the controller: a terminated starter is not deleted by the framework.
    setDeleteOnTerminate(false);
}

CSwcCombinationStarter::~CSwcCombinationStarter()
{
    // The states are members and are gone before the base class destructor runs, so the base must
    // not keep the root state.
    setRootState(nullptr);
}

bool CSwcCombinationStarter::startBehavior()
{
    const bool started = TCSI::CObservableReactive::startBehavior();
    if (!started) {
        g_trace.line(TCSI::kTraceWarning, " CSwcCombinationStarter::startBehavior() failed !!!");
    }
    return started;
}

void CSwcCombinationStarter::setControlLinkValue(const PARI::ParameterConstPtr& aParameter,
                                                 const USPI::SElementAddress* aAddress, bool aNotify, bool aUpdate,
                                                 bool aForce, std::int32_t aLayer)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr || aParameter.isNull()) {
        return;
    }
    if (!processor->setControlLinkValue(aParameter, aAddress, aNotify, aUpdate, aForce, aLayer)) {
        g_trace.line(TCSI::kTraceInfo, "setControlLinkValue(aParameter)   Parameter: " +
                                           swcparam::nameOf(aParameter->getId()) + " failed");
    }
}

void CSwcCombinationStarter::analyseCombination()
{
    // The indexes are cleared before any early return. If the start is inhibited or the length
    // control mode is missing, no marked pattern is known, and a rewind to one falls back on
    // pattern 0.
    myLMSPatternIdx = -1;
    myManualPatternIdx = -1;
    myStitchCounterPatternIdx = -1;
    myMmCounterPatternIdx = -1;
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr || processor->isStartInhibited()) {
        return;
    }
    PARI::ParameterConstPtr mode;
    CSWCHelper::getElementParameter(mode, -1, -1, -1, kStarterLengthControlMode);
    if (mode.isNull()) {
        return;
    }
    struct Marker {
        std::uint16_t id;
        std::int32_t* index;
    };
    // Pairs each marker id with the member that receives its pattern index, so that the loop below
    // treats the four kinds alike.
    const Marker markers[] = {{kStarterLmsIsActive, &myLMSPatternIdx},
                              {kStarterManualIsActive, &myManualPatternIdx},
                              {kStarterStitchCounterIsActive, &myStitchCounterPatternIdx},
                              {kStarterMmCounterIsActive, &myMmCounterPatternIdx}};
    std::int32_t patterns = 0;
    std::int32_t segments = 0;
    std::int32_t actions = 0;
    CSWCHelper::getElementCounts(patterns, segments, actions);
    // With three patterns and the LMS marker on pattern 1, pattern 0 publishes the flag without a
    // value, pattern 1 stores index 1 and publishes false, and pattern 2 publishes nothing for LMS
    // because the index is no longer -1. With no patterns nothing is published.
    for (std::int32_t pattern = 0; pattern < patterns; ++pattern) {
        for (const Marker& marker : markers) {
            PARI::ParameterConstPtr found;
            CSWCHelper::getElementParameter(found, pattern, -1, -1, marker.id);
            if (!found.isNull()) {
                // A later pattern with the marker replaces an earlier one.
                *marker.index = pattern;
                myController->publishParameterChanged(starterFlag(marker.id, false));
            } else if (*marker.index == -1) {
                myController->publishParameterChanged(starterFlagWithoutValue(marker.id));
            }
        }
    }
}

void CSwcCombinationStarter::rewindToSpecialPattern(std::int32_t aPatternIdx, const char* aFailure)
{
    // Index 0 is a real pattern and -1 means none was found. The fallback also goes to pattern 0,
    // but with a Warning.
    if (aPatternIdx >= 0) {
        requestRewind(aPatternIdx, -1, -1);
        return;
    }
    g_trace.line(TCSI::kTraceWarning, aFailure);
    requestRewind(0, -1, -1);
}

void CSwcCombinationStarter::rewindToLMSPattern()
{
    rewindToSpecialPattern(myLMSPatternIdx, "rewindToLMSPattern() failed --> first pattern selected instead");
}

void CSwcCombinationStarter::rewindToManualPattern()
{
    rewindToSpecialPattern(myManualPatternIdx, "rewindToManualPattern() failed --> first pattern selected instead");
}

void CSwcCombinationStarter::rewindToMmCounterPattern()
{
    rewindToSpecialPattern(myMmCounterPatternIdx,
                           "rewindToMmCounterPattern() failed --> first pattern selected instead");
}

void CSwcCombinationStarter::rewindToStitchCounterPattern()
{
    rewindToSpecialPattern(myStitchCounterPatternIdx,
                           "rewindToStitchCounterPattern() failed --> first pattern selected instead");
}

void CSwcCombinationStarter::rewindToFirstPattern()
{
    // Restarts at once, unlike the rewinds to marked patterns, which are queued.
    restartAt(0, -1, -1);
}

void CSwcCombinationStarter::requestRewind(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx)
{
    postSwcEvent(*this, new evSwcReleaseRewind(aPatternIdx, aSegmentIdx, aActionIdx));
}

void CSwcCombinationStarter::restartAtCurrentElement(std::int32_t aLevel)
{
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    CSWCHelper::getElementIndices(pattern, segment, action);
    // The level says how much of the current position is kept. From (2, 1, 5), level 1 restarts at
    // (2, -1, -1), level 2 at (2, 1, -1) and level 3 at (2, 1, 5); level 0 gives no index at all.
    // Other levels do nothing.
    switch (aLevel) {
    case 0:
        restartAt(-1, -1, -1);
        break;
    case 1:
        restartAt(pattern, -1, -1);
        break;
    case 2:
        restartAt(pattern, segment, -1);
        break;
    case 3:
        restartAt(pattern, segment, action);
        break;
    default:
        break;
    }
}

void CSwcCombinationStarter::restartAt(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx)
{
    myController->updateProcessorValue(true);
    CSWCHelper::rewind(aPatternIdx, aSegmentIdx, aActionIdx);
    // A restart that names an action forces the process trigger; one that stops at the pattern or
    // segment initialises the combination at that pattern. The rewind must come first, so that
    // either step starts from the new element, and the processor state is updated last.
    if (aActionIdx < 0) {
        myController->initCombination(aPatternIdx);
    } else {
        myController->forceProcessTrigger();
    }
    myController->updateProcessorState();
}

void CSwcCombinationStarter::saveLengthControlMode()
{
    PARI::ParameterConstPtr mode;
    CSWCHelper::getElementParameter(mode, -1, -1, -1, kStarterLengthControlMode);
    // The result is ignored on purpose: if the mode cannot be read as a number, the mode saved
    // earlier stays.
    starterLongOf(mode, mySavedLengthControlMode);
}

void CSwcCombinationStarter::restoreLengthControlMode()
{
    const PARI::ParameterConstPtr mode(new PARI::CParameter(
        kStarterLengthControlMode, PARI::VariantPtr(new PARI::CVariant(mySavedLengthControlMode))));
    // Written without force, unlike the flags in publishWidgetFlag(), and to the same layer 2.
    setControlLinkValue(mode, nullptr, true, true, false, 2);
}

void CSwcCombinationStarter::setLengthControlModeWidgets(const PARI::ParameterConstPtr& aMode)
{
    TCSI_ASSERT(!aMode.isNull());
    // A mode that is not a number leaves 0 here, which lands in the default case below and is
    // traced like any other mode out of range.
    std::int32_t mode = 0;
    starterLongOf(aMode, mode);
    PARI::ParameterPtr lms;
    PARI::ParameterPtr stitchCounter;
    PARI::ParameterPtr mmCounter;
    const auto build = [&](bool lmsValue, bool stitchCounterValue, bool mmCounterValue) {
        lms = starterFlag(kStarterLmsIsActive, lmsValue);
        stitchCounter = starterFlag(kStarterStitchCounterIsActive, stitchCounterValue);
        mmCounter = starterFlag(kStarterMmCounterIsActive, mmCounterValue);
    };
    // At most one flag becomes true: LMS for 5, stitch counter for 2 and mm counter for 6. Their
    // partners 1, 3 and 7 set all three to false.
    switch (mode) {
    case 1:
    case 3:
    case 7:
        build(false, false, false);
        break;
    case 2:
        build(false, true, false);
        break;
    case 5:
        build(true, false, false);
        break;
    case 6:
        build(false, false, true);
        break;
    case 4: {
        std::int32_t model = 0;
        if (!starterLongOf(PARI::CMsgPARParameterChanged::getParameter(kStarterModel), model)) {
            // Leaves the three pointers null, and publishWidgetFlag() skips null flags, so nothing
            // changes while the model is unknown.
            break;
        }
        if (model == 2 || model == 3) {
            lms = starterFlagWithoutValue(kStarterLmsIsActive);
            stitchCounter = starterFlagWithoutValue(kStarterStitchCounterIsActive);
            mmCounter = starterFlagWithoutValue(kStarterMmCounterIsActive);
        } else {
            build(false, false, false);
        }
        break;
    }
    default:
        // See NOTE 1.
        g_trace.line(TCSI::kTraceError, "CSwcCombinationStarter::setLengthControlModeWidgets( " +
                                            swcparam::nameOf(aMode->getId()) + " )  value = " + std::to_string(mode));
        return;
    }
    // A flag goes out if the combination has a pattern of its kind. In mode 5, with LMS and stitch
    // counter patterns present, LMS is sent as true, stitch counter as false and mm counter not at
    // all.
    publishWidgetFlag(hasLMSPattern(), lms);
    publishWidgetFlag(hasStitchCounterPattern(), stitchCounter);
    publishWidgetFlag(hasMmCounterPattern(), mmCounter);
}

void CSwcCombinationStarter::publishWidgetFlag(bool aHasPattern, const PARI::ParameterConstPtr& aFlag)
{
    if (!aHasPattern || aFlag.isNull()) {
        return;
    }
    // The processor gets the flag before the controller publishes it, so that the value is already
    // written when others hear of it.
    setControlLinkValue(aFlag, nullptr, true, true, true, 2);
    myController->publishParameterChanged(aFlag);
}

std::int32_t CSwcCombinationStarter::onWorking(std::int32_t eventId)
{
    if (eventId != evSwcReleaseRewind::kId) {
        return kNotConsumed;
    }
    const auto* event = static_cast<const evSwcReleaseRewind*>(getCurrentEvent());
    // Leaves working and enters it again through its history around the restart; regularSewing
    // is both its default and the only state it can remember, and neither state has actions.
    const std::int32_t pattern = event->pattern;
    // The indexes are copied out before the state change, so that the restart does not depend on
    // the event still being the current one.
    const std::int32_t segment = event->segment;
    const std::int32_t action = event->action;
    FWK::changeState(myRoot.get(), myWorking.get());
    restartAt(pattern, segment, action);
    return kConsumed;
}

const char* CSwcCombinationStarter::getActiveStateName() const
{
    // Gives an empty string as long as regularSewing is not active, for instance before
    // startBehavior().
    return myRoot->getActiveLeaf() == myRegularSewing.get() ? "working/regularSewing" : "";
}

} // namespace SWC

// NOTE 1: the mode comes from the processor's control link, whose data can come from the PC link
// or a memory stick. A mode outside 1 to 7 is therefore outside input: it is traced as an Error
// and no widget flag changes, instead of stopping the machine.
