#include "sewing_controller/SWC/operations/out/COutOpLengthControlMode.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/CSwcLMSSensorCB.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <string>

namespace SWC {

namespace {

constexpr std::uint16_t kSewPatternRepeatCount = 23; // SEW_PATTERN_REPEAT_COUNT

// The long values of SEW_LENGTH_CONTROL_MODE.
constexpr std::int32_t kModeNone = 0;
constexpr std::int32_t kModeLmsReplay = 1;
constexpr std::int32_t kModeStitchCounterRecording = 2;
constexpr std::int32_t kModeStitchCounterReplay = 3;
constexpr std::int32_t kModeManual = 4;
constexpr std::int32_t kModeLmsRecording = 5;
constexpr std::int32_t kModeMmCounterRecording = 6;
constexpr std::int32_t kModeMmCounterReplay = 7;

bool isSensorMode(std::int32_t aMode)
{
    return aMode == kModeLmsReplay || aMode == kModeLmsRecording;
}

// The mode of a parameter; 0 without one.
std::int32_t modeOf(const PARI::ParameterConstPtr& aMode)
{
    return swcparam::hasValue(aMode) && swcparam::valueOf(aMode)->isScalar() ? swcparam::valueOf(aMode)->getLong() : 0;
}

PARI::ParameterConstPtr modeParameter(std::int32_t aMode)
{
    return PARI::ParameterConstPtr(
        new PARI::CParameter(outid::kSewLengthControlMode, PARI::VariantPtr(new PARI::CVariant(aMode))));
}

// The trace name of a mode after the parameter's name; null for the modes not traced.
const char* modeText(std::int32_t aMode)
{
    switch (aMode) {
    case kModeStitchCounterRecording:
        return " = STITCH_COUNTER_RECORDING";
    case kModeStitchCounterReplay:
        return " = STITCH_COUNTER_REPLAY";
    case kModeManual:
        return " = MANUAL";
    case kModeLmsRecording:
        return " = LMS_RECORDING";
    case kModeMmCounterRecording:
        return " = MM_COUNTER_RECORDING";
    case kModeMmCounterReplay:
        return " = MM_COUNTER_REPLAY";
    default:
        return nullptr;
    }
}

bool isLengthControlSwitch(std::int32_t aId)
{
    return aId == outid::kSewManualIsActive || aId == outid::kSewLmsIsActive ||
           aId == outid::kSewStitchCounterIsActive || aId == outid::kSewMmCounterIsActive;
}

} // namespace

COutOpLengthControlMode::COutOpLengthControlMode(ISewingController* aController, CSwcLMSSensorCB* aLMSSensorObserver)
    : COutOperation(aController), myLMSSensorObserver(aLMSSensorObserver),
      myCombinationStarter(aController->getItsCSwcCombinationStarter())
{
    TCSI_ASSERT(aLMSSensorObserver != nullptr);
}

COutOpLengthControlMode::~COutOpLengthControlMode() = default;

CSwcCombinationStarter& COutOpLengthControlMode::starter() const
{
    // The core makes its starter before its operations.
    TCSI_ASSERT(myCombinationStarter != nullptr);
    return *myCombinationStarter;
}

void COutOpLengthControlMode::switchSensor(bool aOn)
{
    if (aOn) {
        myLMSSensorObserver->requestLMSSensorOn();
    } else {
        myLMSSensorObserver->requestLMSSensorOff();
    }
}

void COutOpLengthControlMode::setLengthControlMode(bool aSensorOn, std::int32_t aMode)
{
    // The sensor drops a switch only while the last one it queued is the same, so switching twice
    // is harmless and the last switch wins.
    switchSensor(aSensorOn);
    setControlLinkValue(modeParameter(aMode));
}

void COutOpLengthControlMode::rewindToPatternOfMode(std::int32_t aMode)
{
    switch (aMode) {
    case kModeLmsReplay:
    case kModeLmsRecording:
        starter().rewindToLMSPattern();
        break;
    case kModeStitchCounterRecording:
    case kModeStitchCounterReplay:
        starter().rewindToStitchCounterPattern();
        break;
    case kModeManual:
        starter().rewindToManualPattern();
        break;
    case kModeMmCounterRecording:
    case kModeMmCounterReplay:
        starter().rewindToMmCounterPattern();
        break;
    default:
        break;
    }
}

void COutOpLengthControlMode::handleLengthControlMode(const PARI::ParameterConstPtr& aMode)
{
    if (!swcparam::hasValue(aMode)) {
        return;
    }
    const std::int32_t mode = modeOf(aMode);
    if (mode >= kModeLmsReplay && mode <= kModeMmCounterReplay) {
        switchSensor(isSensorMode(mode));
    }
    if (const char* text = modeText(mode); text != nullptr) {
        g_trace.line(TCSI::kTraceInfo, swcparam::nameOf(aMode->getId()) + text);
    }
    if (mode >= kModeLmsReplay && mode <= kModeMmCounterReplay) {
        starter().setLengthControlModeWidgets(aMode);
    }
}

void COutOpLengthControlMode::handleManual(const PARI::ParameterConstPtr& aManual)
{
    if (!swcparam::hasValue(aManual) || swcparam::valueOf(aManual)->getBool()) {
        publishIdWithoutValue(outid::kSewPatternTaperingLength);
    } else {
        publishParameter(readControlLink(outid::kSewPatternTaperingLength));
    }
    starter().requestRewind(CSWCHelper::getPatternIndex(), -1, -1);
}

void COutOpLengthControlMode::onCLEnterScope(std::int32_t aId)
{
    std::int32_t mode = modeOf(readControlLink(outid::kSewLengthControlMode));
    const PARI::ParameterConstPtr parameter = readControlLink(aId);

    if (aId == outid::kSewManualIsActive) {
        PARI::ParameterConstPtr manual = parameter;
        if (swcparam::hasValue(parameter) && !swcparam::valueOf(parameter)->getBool() && mode == kModeManual) {
            // Manual length control is what the combination sews: its switch is on.
            manual = PARI::ParameterConstPtr(
                new PARI::CParameter(outid::kSewManualIsActive, PARI::VariantPtr(new PARI::CVariant(true))));
            setControlLinkValue(manual);
        }
        handleManual(manual);
    }

    if (aId == outid::kSewLengthControlMode && swcparam::hasValue(parameter)) {
        if (!processor().hasLengthControl(0)) {
            // A mode without any pattern to sew it by is no length control at all.
            mode = kModeNone;
            setControlLinkValue(modeParameter(mode));
        }
        switchSensor(isSensorMode(mode));
        switch (mode) {
        case kModeLmsReplay:
        case kModeLmsRecording:
            setLengthControlMode(true, mode);
            break;
        case kModeStitchCounterRecording:
        case kModeStitchCounterReplay:
        case kModeMmCounterRecording:
        case kModeMmCounterReplay:
            setLengthControlMode(false, mode);
            break;
        case kModeManual:
            setLengthControlMode(false, mode);
            publishIdWithoutValue(kSewPatternRepeatCount);
            break;
        default:
            break;
        }
        rewindToPatternOfMode(mode);
    }

    const std::int32_t pattern = CSWCHelper::getPatternIndex();
    if (processor().hasLengthControl(pattern)) {
        COutOperation::onCLEnterScope(aId);
    }
    refreshSnapShot(pattern);
    updateStitch(pattern, aId, false);
}

void COutOpLengthControlMode::onCLChangeValue(std::int32_t aId)
{
    const PARI::ParameterConstPtr parameter = readControlLink(aId);
    if (aId == outid::kSewManualIsActive) {
        handleManual(parameter);
    } else if (aId == outid::kSewLengthControlMode) {
        handleLengthControlMode(parameter);
        refreshSnapShot(CSWCHelper::getPatternIndex());
        COutOperation::onCLChangeValue(aId);
    }
}

void COutOpLengthControlMode::onCLExitScope(std::int32_t aId)
{
    if (aId == outid::kSewLengthControlMode) {
        myLMSSensorObserver->requestLMSSensorOff();
        COutOperation::onCLExitScope(aId);
        return;
    }
    if (isLengthControlSwitch(aId)) {
        return;
    }
    g_trace.line(TCSI::kTraceError, "COutOpLengthControlMode::onCLExitScope( " +
                                        swcparam::nameOf(static_cast<std::uint16_t>(aId)) + " )  no handler available");
    TCSI::assertionFailed(__FILE__, __LINE__);
}

} // namespace SWC
