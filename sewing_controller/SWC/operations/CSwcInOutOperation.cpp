/*
 * Gives in- and out-operations their shared steps on top of the sewing controller. Stitch updates
 * and snapshot refreshes are passed straight to the controller, while raster fitting reads axis
 * limits and configuration and then adjusts the caller's parameter in place. The presser-foot
 * recommendation is gathered from published parameters and the processors, filtered by the
 * upper-feed state, and then sent out through the controller. Missing processors, axes or values
 * end a step early and leave its parameter alone.
 */
#include "sewing_controller/SWC/operations/CSwcInOutOperation.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/SwcOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <cmath>

namespace SWC {

namespace {

constexpr double kNoMaximum = 10000.0;

// Yields the fallback when the parameter was not published, has no value or holds something other
// than a string, so callers can compare or split the text without further checks.
std::string publishedText(std::uint16_t aId, const std::string& aFallback)
{
    const PARI::ParameterConstPtr published = PARI::CMsgPARParameterChanged::getParameter(aId);
    return swcparam::hasValue(published) && swcparam::valueOf(published)->isString()
               ? swcparam::valueOf(published)->getString()
               : aFallback;
}

// An axis's limits in millimetres and in steps.
struct SAxisSpan {
    // The zeros matter: for a missing axis they give a span of 0 steps and 0 mm, which the fitting
    // code takes as no raster.
    float minMm = 0.0f;
    float maxMm = 0.0f;
    std::int32_t minSteps = 0;
    std::int32_t maxSteps = 0;
};

// Both ends are bounds of the axis's maximum value: its lower bound becomes the minimum and its
// upper bound the maximum, once in millimetres and once in steps.
SAxisSpan spanOf(CSwcLogicalAxis* aAxis)
{
    SAxisSpan span;
    if (aAxis != nullptr) {
        aAxis->getMaxValueLowerBound(span.minMm);
        aAxis->getMaxValueUpperBound(span.maxMm);
        aAxis->getMaxValueLowerBound(span.minSteps);
        aAxis->getMaxValueUpperBound(span.maxSteps);
    }
    return span;
}

// Callers pass 0 when no raster can be derived; the parameter then keeps its range.
void fitToResolutionIfPositive(const PARI::ParameterPtr& aParameter, double aResolution)
{
    if (aResolution > 0.0) {
        CSWCHelper::fitParameterToResolution(aParameter, aResolution);
    }
}

void fitToStepsIfPositive(const PARI::ParameterPtr& aParameter, std::int32_t aSteps)
{
    if (aSteps > 0) {
        CSWCHelper::fitParameterToSteps(aParameter, aSteps);
    }
}

// A dash marks a value or limit that is absent or not a scalar, so the trace line can be built for
// a parameter without limits.
std::string integerText(const PARI::VariantConstPtr& aValue)
{
    return aValue.isNull() || !aValue->isScalar() ? std::string("-") : std::to_string(aValue->getLong());
}

} // namespace

// The controller is borrowed and must outlive the operation, because controller() dereferences the
// pointer without a further check.
CSwcInOutOperation::CSwcInOutOperation(ISewingController* aController) : myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
}

CSwcInOutOperation::~CSwcInOutOperation() = default;

void CSwcInOutOperation::updateCurrentStitch(std::int32_t aParameterId, bool aImmediately)
{
    controller().updateCurrentStitch(aParameterId, aImmediately);
}

void CSwcInOutOperation::updateCurrentStitch()
{
    updateCurrentStitch(-1, false);
}

void CSwcInOutOperation::refreshSnapShot(std::int32_t aElementIdx)
{
    if (aElementIdx < 0) {
        controller().refreshStitchSnapShot();
    } else {
        controller().refreshStitchSnapShotFrom(aElementIdx);
    }
}

// The stitch is updated before the snapshot is refreshed; in the other order the refresh would run
// before the controller had been told of the change.
void CSwcInOutOperation::updateStitch(std::int32_t aElementIdx, std::int32_t aParameterId, bool aImmediately)
{
    updateCurrentStitch(aParameterId, aImmediately);
    refreshSnapShot(aElementIdx);
}

// The object behind aResult is not altered: the pointer is replaced by a new parameter that
// carries the rounded value and the limits used. Without a value on either side aResult stays as
// passed.
void CSwcInOutOperation::roundAndClampValue(const PARI::ParameterConstPtr& aReference, PARI::ParameterConstPtr& aResult,
                                            double aStep)
{
    if (!swcparam::hasValue(aReference) || !swcparam::hasValue(aResult)) {
        return;
    }
    double value = swcparam::valueOf(aResult)->getFloat();
    const PARI::VariantConstPtr min = aReference->getMinValue();
    const PARI::VariantConstPtr max = aReference->getMaxValue();
    double minimum = swcparam::hasLimit(min) ? min->getFloat() : 0.0;
    // A negative lower limit is raised to 0, and that raised limit is also the one written into
    // the result.
    if (minimum < 0.0) {
        minimum = 0.0;
    }
    const double maximum = swcparam::hasLimit(max) ? max->getFloat() : kNoMaximum;
    // Adding half a step before truncating rounds to the nearest multiple: with step 0.5, 2.3
    // becomes 2.55 / 0.5 = 5.1, truncated to 5, giving 2.5. Truncation goes towards zero, which
    // does no harm for negative values because the minimum is at least 0.
    value = aStep * std::trunc((value + aStep / 2.0) / aStep);
    // Clamping comes after rounding, so a limit off the raster wins: a maximum of 2.4 turns the
    // 2.5 above into 2.4. The minimum is applied last and therefore prevails if the limits ever
    // cross.
    if (value > maximum) {
        value = maximum;
    }
    if (value < minimum) {
        value = minimum;
    }
    aResult = PARI::ParameterConstPtr(
        new PARI::CParameter(aReference->getId(), PARI::VariantPtr(new PARI::CVariant(static_cast<float>(value))),
                             PARI::VariantPtr(new PARI::CVariant(static_cast<float>(minimum))),
                             PARI::VariantPtr(new PARI::CVariant(static_cast<float>(maximum)))));
}

// For each id the axis's own raster takes precedence; the GUI resolution is consulted only when
// that switch is off, and with both off the range stays unchanged.
void CSwcInOutOperation::fitToResolution(const PARI::ParameterPtr& aParameter)
{
    CSwcConfiguration* configuration = controller().getItsCSwcConfiguration();
    if (CSWCHelper::getUniversalSewingProcessor() == nullptr || aParameter.isNull() || configuration == nullptr) {
        return;
    }
    CSwcAxisServer* axes = CSwcAxisServer::getInstance();
    const std::uint16_t id = aParameter->getId();
    if (id == opsid::kSewPatternCuttingSpaceWidth) {
        const SAxisSpan x = spanOf(axes->getAxisNeedlePositionX());
        if (configuration->getFitCuttingSpaceWidthToResolution()) {
            const std::int32_t steps = x.maxSteps - x.minSteps;
            // Millimetres per step: limits of -4.5 and 4.5 mm at -90 and 90 steps give 9 / 180 =
            // 0.05 mm. Equal step limits would divide by zero, hence the 0 that skips the fit.
            fitToResolutionIfPositive(aParameter, steps != 0 ? (x.maxMm - x.minMm) / steps : 0.0);
        } else if (configuration->getFitCuttingSpaceWidthToGUIResolution()) {
            fitToResolutionIfPositive(aParameter, configuration->getCuttingSpaceWidthGUIResolution());
        }
    } else if (id == swcparam::kSewScaleX) {
        const SAxisSpan x = spanOf(axes->getAxisNeedlePositionX());
        if (configuration->getFitScaleXToResolution()) {
            fitToStepsIfPositive(aParameter, x.maxSteps - x.minSteps);
        } else if (configuration->getFitScaleXToGUIResolution()) {
            // A scale is relative, so its raster is one GUI step as a fraction of the whole width:
            // 9 mm at 0.1 mm are 90 steps, giving 1 / 90.
            const double span = (x.maxMm - x.minMm) / configuration->getScaleXGUIResolution();
            fitToResolutionIfPositive(aParameter, span != 0.0 ? 1.0 / span : 0.0);
        }
    } else if (id == opsid::kSewScaleY) {
        CSwcLogicalAxis* axisY = axes->getAxisY();
        const SAxisSpan y = spanOf(axisY);
        if (configuration->getFitScaleYToResolution()) {
            // Unlike X, the Y scale takes the upper step limit alone as its step count, not the
            // difference of both limits.
            fitToStepsIfPositive(aParameter, y.maxSteps);
        } else if (configuration->getFitScaleYToGUIResolution()) {
            // The Y span runs from the upper bound of the axis's minimum value, not from the lower
            // bound kept in SAxisSpan. Without an axis both terms are 0 and the fit is skipped.
            float minUpper = 0.0f;
            if (axisY != nullptr) {
                axisY->getMinValueUpperBound(minUpper);
            }
            const double span = (y.maxMm - minUpper) / configuration->getScaleYGUIResolution();
            fitToResolutionIfPositive(aParameter, span != 0.0 ? 1.0 / span : 0.0);
        }
    }
}

// Settles the list of feet first, then notifies the controller and publishes the same text as a
// parameter. Nothing goes out when presserFootNames returns false.
void CSwcInOutOperation::updatePresserFootRecommendation()
{
    std::string recommendation;
    const bool punch =
        publishedText(opsid::kKvdNeedleName, "") == "PUNCH" || publishedText(opsid::kKvdStitchPlateName, "") == "PUNCH";
    // This choice bypasses presserFootNames and the upper-feed filter, so it is published even
    // without a processor and whether or not that foot is among the available ones.
    if (punch) {
        recommendation = "45";
    } else if (!presserFootNames(recommendation)) {
        return;
    } else if (controller().isUpperFeedActivated()) {
        std::string withD;
        CSWCHelper::selectTokensContaining("D", recommendation, withD);
        // With the upper feed on, names 1, 1D and 2D leave 1D and 2D. If no name has a D the
        // unfiltered list is kept, so the filter cannot empty it.
        if (withD.empty()) {
            g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                           "No PresserFootRecommendation for Korriva found --> regular rcommendation set instead");
        } else {
            recommendation = withD;
        }
    } else {
        // This branch has no such fallback: if every name contains a D, an empty recommendation is
        // published.
        std::string withoutD;
        CSWCHelper::removeTokensContaining("D", recommendation, withoutD);
        recommendation = withoutD;
    }
    g_trace.line(TCSI::kTraceInfo,
                 "PresserFootRecommendation: " + swcparam::nameOf(swcparam::kKvdPresserFootRecommendation) + " = " +
                     recommendation);
    controller().notifyPresserFootRecommendation(recommendation);
    controller().publishParameterChanged(PARI::ParameterConstPtr(new PARI::CParameter(
        swcparam::kKvdPresserFootRecommendation, PARI::VariantPtr(new PARI::CVariant(recommendation)))));
}

// Tries three sources in turn and stops at the first that applies. True means a source was used,
// not that aNames holds a name.
bool CSwcInOutOperation::presserFootNames(std::string& aNames)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return false;
    }
    const PARI::ParameterConstPtr current =
        processor->getControlInput(swcparam::kKvdPresserFootRecommendation, -1, -1, -1);
    // The control link is required even when a later source supplies the names; without it there
    // is no recommendation at all.
    if (current.isNull()) {
        return false;
    }
    const std::string available = publishedText(opsid::kKvdPresserFootAvailableNames, "");
    const std::string standardSingle = publishedText(opsid::kSewPresserFootStandardNameSingleMode, "1");
    const std::string standardCombination = publishedText(opsid::kSewPresserFootStandardNameCombinationMode, "1");
    const bool combinationMode = !controller().isSinglePatternMode();
    const PARI::ParameterConstPtr sideway =
        PARI::CMsgPARParameterChanged::getParameter(opsid::kSewPresserFootSidewayMotionNameCombinationMode);
    // The sideway foot goes first and needs both a published value and a turned element; the
    // argument is true in single-pattern mode.
    if (swcparam::hasValue(sideway) && controller().isElementRotated(!combinationMode)) {
        CSWCHelper::selectTokensContainedIn(swcparam::textOf(sideway), available, aNames);
        return true;
    }
    // The facade's slot for the combination's own presser-foot names.
    std::string ownNames;
    // This processor comes from the controller, not from the helper used above. If it is null or
    // has no combination info, the control link decides.
    USPI::IUniversalSewingProcessor* own = controller().getItsIUniversalSewingProcessor();
    if (own != nullptr && own->getCombinationInfo(ownNames)) {
        CSWCHelper::selectTokensContainedIn(ownNames, available, aNames);
        return true;
    }
    CSWCHelper::selectParameterTokensWithFallback(aNames, current, available, standardSingle, standardCombination,
                                                  combinationMode);
    return true;
}

// The level is tested before any text is built, so a disabled trace costs no string work.
void CSwcInOutOperation::traceParameter(const PARI::ParameterConstPtr& aParameter, const std::string& aPrefix)
{
    if (!swcparam::hasValue(aParameter) || aParameter->getId() != opsid::kSewLengthControlMode ||
        !g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    std::string name = swcparam::nameOf(aParameter->getId());
    // Short names are padded to 25 characters so that the values line up; longer ones are kept
    // whole.
    if (name.size() < 25) {
        name.resize(25, ' ');
    }
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut,
                   aPrefix + " ---> " + name + integerText(swcparam::valueOf(aParameter)) + " , " +
                       integerText(aParameter->getValue(PARI::CParameter::eDefaultLayer, false)) + " [ " +
                       integerText(aParameter->getMinValue()) + " , " + integerText(aParameter->getMaxValue()) + " ]");
}

} // namespace SWC

// NOTE 1: the cutting-space width follows the needle-position-X axis (one step in millimetres, or
// the configured GUI resolution), the X scale the same axis's step count or GUI resolution, the Y
// scale the current Y axis's step count or GUI resolution.
//
// NOTE 2: a "PUNCH" needle or stitch plate asks for foot 45. Otherwise the names come from the
// sideway-motion foot when the element is turned, from the processor's own recommendation, or from
// the recommendation's control link with the standard feet as fallback; all are reduced to the
// available feet, and an activated upper feed keeps the feet whose names contain "D" (the others
// are dropped without it).
