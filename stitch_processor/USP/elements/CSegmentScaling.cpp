// CSegment: scaling and the design range, the transform operands (scalers, translator, width,
// height, length per repetition) and mirroring. Linking (CSegmentLinks.cpp) calls setupScaling
// and processExtentOperands; the scale reactions come from onControlLinkChanged.
#include "stitch_processor/USP/elements/CSegment.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CRwParamSet.h"
#include "stitch_processor/USP/elements/CAction.h"
#include "stitch_processor/USP/elements/CFloatRect.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/elements/SegmentSupport.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace USP {

namespace {

constexpr std::int32_t kErrorScaleRestrictionX = 15;
constexpr std::int32_t kErrorScaleRestrictionY = 16;
constexpr std::int32_t kErrorFatalScaleX = 20;
constexpr std::int32_t kErrorFatalScaleY = 21;
// Serves as the tolerance for comparing scales, as the smallest width that still counts, and as
// the margin on the published Y range.
constexpr double kThousandth = 0.001;
constexpr double kReachX = 4.501;

} // namespace

// Works on shares between the given lo and hi, not on lengths. With a width of 9, restriction
// limits of 1.8 and 7.2 become 0.2 and 0.8, so a range of 0.1 to 1 shrinks to 0.2 to 0.8. Without
// a restriction value or a positive width, only the order of the limits is put right.
void CSegment::narrowToRestriction(const PARI::ParameterPtr& restriction, double width, double& lo, double& hi)
{
    // The restriction's limits, as shares of the width, narrow the range; they are not rounded.
    if (Seg::hasValue(restriction) && width > 0.0) {
        double restrictionLo = 0.0;
        double restrictionHi = width;
        calculateBounds(restrictionLo, restrictionHi, restriction);
        lo = std::max(lo, restrictionLo / width);
        hi = std::min(hi, restrictionHi / width);
    }
    // If the limits cross, the upper one wins: 0.9 and 0.8 become 0.8 and 0.8, so callers do not
    // receive an inverted range.
    if (lo > hi) {
        lo = hi;
    }
}

// ---- Scaling ----

bool CSegment::setupScaling()
{
    // The links come first because the range check and configureScale read them, and
    // copyScaleToControlInputs follows configureScale because it divides by the design factors
    // found there. Every path returns true; a failed check shows up later as a missing Y scaler,
    // which processExtentOperands rejects.
    addScaleLinks();
    if (isCombinationMode()) {
        return true;
    }
    // Suppressed local scaling is expressed with neutral operands, factor 1 and offset 0, so that
    // the users of the scalers need no special case.
    if (hasProperty(ParamId::SEW_SEGMENT_SUPPRESS_LOCAL_SCALE_Y)) {
        m_scalerX = Seg::constant(1.0);
        m_scalerY = Seg::constant(1.0);
        m_translatorX = Seg::constant(0.0);
        return true;
    }
    if (!checkScaleRanges()) {
        return true;
    }
    observe(findStateOutput(ParamId::SEW_RANGE_SEWABLE));
    if (!configureScale()) {
        return true;
    }
    copyScaleToControlInputs();
    if (hasExtentReferences() && !hasReferencedOffsetAndExtent()) {
        return true;
    }
    if (!hasExtentReferences()) {
        copyOffsetToControlInput();
        buildTranslatorX();
    }
    // With a dynamic feed range addScaleLinks adds no Y scale output, so there is nothing here to
    // build the Y scaler from.
    if (!hasDynamicFeedRange()) {
        buildScalerY();
    }
    return true;
}

// Which links are added here steers the later steps, several of which test for a missing link. The
// SEW_SEGMENT_SCALE outputs hold the scale in the design's terms, while the SEW_SCALE inputs hold
// the machine's share from 0 to 1; the design factors convert between them.
void CSegment::addScaleLinks()
{
    if (!hasExtentReferences()) {
        for (std::uint16_t id : {ParamId::SEW_SEGMENT_MIRROR_HORIZONTAL, ParamId::SEW_SEGMENT_MIRROR_VERTICAL}) {
            const PARI::ParameterPtr property = getProperty(id);
            if (!property.isNull()) {
                addControlInput(id, Seg::newLink(property));
            }
        }
    }
    const bool combination = isCombinationMode();
    if (!combination) {
        const auto outputOn = [this](std::uint16_t id, const PARI::ParameterPtr& parameter) {
            if (!parameter.isNull()) {
                addStateOutput(id, Seg::newLink(parameter));
            }
        };
        if (!hasExtentReferences()) {
            outputOn(ParamId::SEW_SEGMENT_OFFSET_X, getProperty(ParamId::SEW_SEGMENT_OFFSET_X));
            outputOn(ParamId::SEW_SEGMENT_SCALE_X, getPropertyCopy(ParamId::SEW_SEGMENT_SCALE_X));
        }
        if (!hasDynamicFeedRange()) {
            outputOn(ParamId::SEW_SEGMENT_SCALE_Y, getProperty(ParamId::SEW_SEGMENT_SCALE_Y));
        }
        outputOn(ParamId::SEW_SCALE_X_RESTRICTION, getProperty(ParamId::SEW_SCALE_X_RESTRICTION));
        outputOn(ParamId::SEW_SCALE_Y_RESTRICTION, getProperty(ParamId::SEW_SCALE_Y_RESTRICTION));
    }
    // Added in combination mode too, before the early return. makeSegmentLengthCondition needs
    // this input to compare the sewn length with the target.
    addControlInput(
        ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH,
        Seg::newLink(Seg::newFloatParameter(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH, 0.0f, -10000.0f, 10000.0f)));
    if (combination) {
        return;
    }
    const auto observedInput = [this](std::uint16_t id, float value, float minimum, float maximum, bool observed) {
        OperandPtr link = Seg::newLink(Seg::newFloatParameter(id, value, minimum, maximum));
        addControlInput(id, link);
        if (observed) {
            observe(getControlInput(id));
        }
    };
    if (!hasExtentReferences()) {
        observedInput(ParamId::SEW_OFFSET_X, 0.0f, -1.0f, 1.0f, true);
        observedInput(ParamId::SEW_SCALE_X, 1.0f, 0.0f, 1.0f, true);
    }
    if (hasDynamicFeedRange()) {
        // The Y share is pinned by equal limits of 0.5 and is not observed, since a dynamic feed
        // range leaves no Y scale to follow.
        observedInput(ParamId::SEW_SCALE_Y, 0.5f, 0.5f, 0.5f, false);
    } else {
        observedInput(ParamId::SEW_SCALE_Y, 1.0f, 0.0f, 1.0f, true);
    }
}

bool CSegment::configureScale()
{
    // If X fails, Y is not configured at all and its factor and limits stay as they were.
    return configureScaleX() && configureScaleY();
}

// Finds the range of the machine's X share from the machine width, the sewable width, the pattern
// width and the property's limits, and sets m_designFactorX. Returns false if a range cannot be
// read or is reversed, which makes setupScaling stop before it builds the scalers.
bool CSegment::configureScaleX()
{
    if (isCombinationMode() || hasExtentReferences()) {
        return true;
    }
    double machineMin = 0.0;
    double machineMax = 0.0;
    double sewableMin = 0.0;
    double sewableMax = 0.0;
    if (!getMachineRangeX(machineMin, machineMax) || !getSewableRange(sewableMin, sewableMax)) {
        return false;
    }
    double machineWidth = machineMax - machineMin;
    double sewableWidth = sewableMax - sewableMin;
    if (machineWidth < 0.0 || sewableWidth < 0.0) {
        return false;
    }
    CFloatRect box;
    if (getParent() != nullptr) {
        getParent()->getBoundingBox(box);
    }
    // All widths are brought to thousandths before they are compared, so that tiny floating-point
    // differences do not decide which limit applies.
    const double patternWidth = Seg::roundedToThousandth(box.getWidth());
    sewableWidth = Seg::roundedToThousandth(sewableWidth);
    machineWidth = Seg::roundedToThousandth(machineWidth);

    double minScale = 0.0;
    double maxScale = 1000.0;
    double minTarget = 0.0;
    const PARI::ParameterPtr scale = getProperty(ParamId::SEW_SEGMENT_SCALE_X);
    if (Seg::hasValue(scale)) {
        minScale = Seg::roundedToThousandth(Seg::minimumOf(scale, 0.0));
        minTarget = patternWidth * minScale;
        maxScale = Seg::roundedToThousandth(Seg::maximumOf(scale, 1000.0));
        const double maxTarget = patternWidth * maxScale;
        // The range need not be wider than the pattern at its largest scale. With a pattern width
        // of 4.5 and a maximum scale of 1, a sewable width of 9 is cut to 4.5.
        if (sewableWidth > maxTarget) {
            sewableWidth = maxTarget;
        }
    }
    double lo = 0.0;
    double hi = 0.0;
    if (std::fabs(sewableWidth) > kThousandth) {
        // If even the smallest allowed scale needs more than the sewable width, that minimum sets
        // the upper limit, which keeps hi from falling below lo. For a machine width of 9, a
        // sewable width cut to 4.5 and a minimum target of 2.25, hi is 0.5 and lo 0.25 before the
        // bounds that follow.
        const double width = minTarget > sewableWidth ? minTarget : sewableWidth;
        hi = Seg::roundedToThousandth(width / machineWidth);
        lo = Seg::roundedToThousandth(minTarget / machineWidth);
    }
    if (lo <= 0.0) {
        lo = 0.0;
    }
    if (hi >= 1.0) {
        hi = 1.0;
    }
    if (lo < minScale) {
        lo = minScale;
    }
    if (hi > maxScale) {
        hi = maxScale;
    }
    narrowToRestriction(Seg::parameterOf(getStateOutput(ParamId::SEW_SCALE_X_RESTRICTION)), machineWidth, lo, hi);
    double referenceWidth = 0.0;
    // The pattern's stored X extent is preferred as the reference; the bounding box width is the
    // fallback.
    if (getParent() == nullptr ||
        !Seg::readDouble(getParent()->getProperty(ParamId::SEW_PATTERN_EXTREMA_X), referenceWidth)) {
        referenceWidth = box.getWidth();
        g_trace.line(TCSI::kTraceInfo, "CSegment::configureScaleX()",
                     "  hier ist noch was zu tun! Wir rechnen hier immer mit der gesammten PatternBreite!");
    }
    // Converts a machine share into a segment scale by multiplication. A machine width of 9 and a
    // reference width of 4.5 give 2, so a share of 0.5 means a scale of 1.0. Without a positive
    // reference width the factor is 1, which avoids the division.
    m_designFactorX = referenceWidth > 0.0 ? machineWidth / referenceWidth : 1.0;

    const OperandPtr segmentScale = getStateOutput(ParamId::SEW_SEGMENT_SCALE_X);
    // A scale taken from a reference is not given limits here, and neither is one without a value.
    // The limits are multiplied by the factor because this parameter holds the scale in the
    // design's terms.
    if (!hasRefProperty(ParamId::SEW_SEGMENT_SCALE_X) && !segmentScale.isNull() &&
        Seg::hasValue(segmentScale->getParameter())) {
        segmentScale->getParameter()->setDynamicMinValue(Seg::floatValue(static_cast<float>(lo * m_designFactorX)));
        segmentScale->getParameter()->setDynamicMaxValue(Seg::floatValue(static_cast<float>(hi * m_designFactorX)));
    }
    publishControlInputRange(ParamId::SEW_SCALE_X, static_cast<float>(lo), static_cast<float>(hi));
    return true;
}

// Does for Y what configureScaleX does for X, with the scale measure in place of the machine
// width. A segment without a Y scale output, with a dynamic feed range or with a referenced Y
// scale is left alone, and that counts as success.
bool CSegment::configureScaleY()
{
    if (isCombinationMode()) {
        return true;
    }
    const OperandPtr segmentScale = getStateOutput(ParamId::SEW_SEGMENT_SCALE_Y);
    if (segmentScale.isNull() || hasDynamicFeedRange() || hasRefProperty(ParamId::SEW_SEGMENT_SCALE_Y)) {
        return true;
    }
    double measure = 0.0;
    getScaleMeasureY(measure);
    double maxScale = Seg::maximumOf(segmentScale->getParameter(), 1.0);
    double minScale = Seg::minimumOf(segmentScale->getParameter(), 0.0);
    double extent = 1.0;
    double largestNegative = 0.0;
    double smallestPositive = 0.0;
    double mostNegative = 0.0;
    double mostPositive = 0.0;
    // The Y extent of the pattern's actions, as the X factor takes the pattern's width. Asked for
    // this segment's index, the segment's own actions would not count (that rule keeps a long
    // feed step from limiting the Y scale range): the extent would stay at its floor of 0.1 mm
    // and the machine's Y scale would not be the share of the measure that the stitch sews.
    findCoordinateExtremaY(largestNegative, smallestPositive, mostNegative, mostPositive, -1, -1);
    // The pattern may reach further in one direction than in the other, so the larger of the two
    // distances from zero is taken: -3 and 2 give 3.
    extent = std::fabs(mostNegative) > std::fabs(mostPositive) ? std::fabs(mostNegative) : std::fabs(mostPositive);
    double patternExtent = 0.0;
    if (getParent() != nullptr &&
        Seg::readDouble(getParent()->getProperty(ParamId::SEW_PATTERN_EXTREMA_Y), patternExtent)) {
        maxScale = patternExtent;
        minScale = 0.0;
        extent = patternExtent;
    }
    // See NOTE 1: without a scale measure the factor would divide by zero.
    if (std::fabs(measure) < 1e-12 || std::fabs(extent) < 1e-12) {
        g_trace.line(TCSI::kTraceWarning, "CSegment::configureScaleY()  no SEW_SCALE_MEASURE_Y or Y extent: ",
                     "the Y scale range stays as it is");
        return true;
    }
    // With a measure of 6 and an extent of 3 the factor is 2, so a maximum scale of 1 becomes a
    // share of 0.5.
    m_designFactorY = measure / extent;
    double lo = Seg::roundedToThousandth(minScale / m_designFactorY);
    double hi = maxScale / m_designFactorY;
    if (hi > 1.0) {
        hi = 1.0;
    }
    hi = Seg::roundedToThousandth(hi);
    narrowToRestriction(getProperty(ParamId::SEW_SCALE_Y_RESTRICTION), measure, lo, hi);
    // Without the property there is nowhere to put the limits. The false result makes setupScaling
    // return before it builds the Y scaler.
    const PARI::ParameterPtr property = getProperty(ParamId::SEW_SEGMENT_SCALE_Y);
    if (property.isNull()) {
        g_trace.line(TCSI::kTraceError,
                     "CSegment::configureScaleY()  the segment has no SEW_SEGMENT_SCALE_Y: ", getTitle());
        return false;
    }
    // Converted back into segment scales after the narrowing, so that the property's limits
    // include the restriction: shares of 0 and 0.5 with a factor of 2 become 0 and 1.
    property->setDynamicMinValue(Seg::floatValue(static_cast<float>(lo * m_designFactorY)));
    property->setDynamicMaxValue(Seg::floatValue(static_cast<float>(hi * m_designFactorY)));
    // The upper limit gets a margin of 0.001 because hi has been rounded. With a maximum scale of
    // 1 and a factor of 3, hi is 0.333, but the share for scale 1 is 0.33333; the limit of 0.334
    // still admits it.
    publishControlInputRange(ParamId::SEW_SCALE_Y, static_cast<float>(lo), static_cast<float>(hi + kThousandth));
    return true;
}

// Passes one row for X and one for Y. X takes part when there are no extent references, Y when it
// has a scale output that does not come from a reference. The Y test relies on addScaleLinks
// having run before.
bool CSegment::checkScaleRanges()
{
    return limitScaleToActionRanges({
        {!hasExtentReferences(), true, ParamId::SEW_SEGMENT_SCALE_X, kErrorScaleRestrictionX,
         "ScaleMinActionsX > ScaleMaxActionsX", kErrorFatalScaleX, "ScaleMinTarget > ScaleMaxTarget"},
        {!getStateOutput(ParamId::SEW_SEGMENT_SCALE_Y).isNull() && !hasRefProperty(ParamId::SEW_SEGMENT_SCALE_Y), false,
         ParamId::SEW_SEGMENT_SCALE_Y, kErrorScaleRestrictionY, "ScaleMinActionsY > ScaleMaxActionsY",
         kErrorFatalScaleY, "ScaleMinTarget > ScaleMaxTarget"},
    });
}

// Fills the machine inputs from the segment's scale by dividing by the design factor, layer by
// layer: scale 1 with a factor of 2 becomes 0.5. A factor of 0 skips the axis, as the division
// would not give a usable share.
void CSegment::copyScaleToControlInputs()
{
    if (isCombinationMode()) {
        return;
    }
    if (!hasExtentReferences()) {
        const OperandPtr input = getControlInput(ParamId::SEW_SCALE_X);
        const PARI::ParameterPtr property = getPropertyCopy(ParamId::SEW_SEGMENT_SCALE_X);
        if (!input.isNull() && !property.isNull() && m_designFactorX != 0.0) {
            Seg::copyLayersDivided(property, input->getParameter(), m_designFactorX,
                                   {Seg::kTemp, Seg::kUser, Seg::kDefault});
        }
    }
    if (!hasDynamicFeedRange() && !hasRefProperty(ParamId::SEW_SEGMENT_SCALE_Y)) {
        const OperandPtr input = getControlInput(ParamId::SEW_SCALE_Y);
        const PARI::ParameterPtr property = getPropertyCopy(ParamId::SEW_SEGMENT_SCALE_Y);
        if (!input.isNull() && !property.isNull() && m_designFactorY != 0.0) {
            Seg::copyLayersDivided(property, input->getParameter(), m_designFactorY,
                                   {Seg::kDefault, Seg::kUser, Seg::kTemp});
        }
    }
}

// The divisor of 1 makes this a plain copy of the layers, since the offset has no design factor.
// The caller must ensure that the property and the input exist; setupScaling calls it after
// addScaleLinks and only without extent references.
void CSegment::copyOffsetToControlInput()
{
    if (isCombinationMode() || hasExtentReferences()) {
        return;
    }
    const PARI::ParameterPtr property = getProperty(ParamId::SEW_SEGMENT_OFFSET_X);
    const OperandPtr input = getControlInput(ParamId::SEW_OFFSET_X);
    TCSI_ASSERT(!property.isNull());
    TCSI_ASSERT(!input.isNull());
    Seg::copyLayersDivided(property, input->getParameter(), 1.0, {Seg::kTemp, Seg::kUser, Seg::kDefault});
}

// Brings the machine inputs back in line with the segment's current scale and offset by writing
// TEMP values. It runs in the direction opposite to followScaleX, followScaleY and followOffsetX,
// and fails if checkProcessed does.
bool CSegment::checkInitialization()
{
    if (!checkProcessed("Segment")) {
        return false;
    }
    const bool combination = isCombinationMode();
    if (!combination && !hasRefProperty(ParamId::SEW_SEGMENT_SCALE_Y)) {
        double value = 0.0;
        const OperandPtr input = getControlInput(ParamId::SEW_SCALE_Y);
        if (Seg::readDouble(Seg::parameterOf(getStateOutput(ParamId::SEW_SEGMENT_SCALE_Y)), value) && !input.isNull() &&
            m_designFactorY != 0.0) {
            input->getParameter()->setTempValue(static_cast<float>(value / m_designFactorY));
        }
    }
    if (!hasExtentReferences()) {
        double value = 0.0;
        const OperandPtr input = getControlInput(ParamId::SEW_SCALE_X);
        if (Seg::readDouble(Seg::parameterOf(getStateOutput(ParamId::SEW_SEGMENT_SCALE_X)), value) && !input.isNull() &&
            m_designFactorX != 0.0) {
            const double x = value / m_designFactorX;
            const PARI::ParameterPtr own = input->getParameter();
            double current = 0.0;
            // The X share is written only if there is no TEMP value yet or it differs by more than
            // the tolerance. The input is observed, so this spares a write that would change
            // nothing of note.
            if (!own->hasLayerValue(Seg::kTemp) || !Seg::readDouble(own, current) ||
                !BTI::isNearlyEqual(current, x, kThousandth)) {
                own->setTempValue(static_cast<float>(x));
            }
        }
    }
    if (!combination && !hasExtentReferences()) {
        double value = 0.0;
        const OperandPtr input = getControlInput(ParamId::SEW_OFFSET_X);
        if (Seg::readDouble(getProperty(ParamId::SEW_SEGMENT_OFFSET_X), value) && !input.isNull()) {
            input->getParameter()->setTempValue(static_cast<float>(value));
        }
    }
    return true;
}

// Carries a changed machine offset back into the segment's property. No factor is applied,
// matching the plain copy in copyOffsetToControlInput.
void CSegment::followOffsetX()
{
    double value = 0.0;
    const PARI::ParameterPtr property = getProperty(ParamId::SEW_SEGMENT_OFFSET_X);
    if (!property.isNull() && Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_OFFSET_X)), value)) {
        property->setTempValue(static_cast<float>(value));
    }
}

namespace {

// TEMP s on the parameter unless it already holds a TEMP value within 0.001 of it.
void takeScale(const PARI::ParameterPtr& parameter, double scale)
{
    if (parameter.isNull()) {
        return;
    }
    double current = 0.0;
    // The layer test comes first because a matching value from another layer is not enough: the
    // scale must be present as TEMP. With a TEMP of 1.0005, a new scale of 1.0 causes no write.
    if (!parameter->hasLayerValue(Seg::kTemp) || !Seg::readDouble(parameter, current) ||
        !BTI::isNearlyEqual(current, scale, kThousandth)) {
        parameter->setTempValue(static_cast<float>(scale));
    }
}

} // namespace

// Turns the machine's share into a segment scale, so 0.5 with a factor of 2 becomes 1.0, and
// passes it to the published output and to the property. An unreadable input changes neither.
void CSegment::followScaleX()
{
    double value = 0.0;
    if (!Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_SCALE_X)), value)) {
        return;
    }
    const double scale = value * m_designFactorX;
    const OperandPtr output = getStateOutput(ParamId::SEW_SEGMENT_SCALE_X);
    if (!output.isNull() && !output->getParameter().isNull()) {
        // The new value goes into a clone, so the parameter in the current output stays untouched
        // until the changed one is published.
        const PARI::ParameterPtr clone = output->getParameter()->clone();
        takeScale(clone, scale);
        publishStateOutput(clone, false, true);
    }
    // A referenced scale is updated at its source. Otherwise the qualified call goes straight to
    // the lookup of AElement, whatever a derived class may put in its place.
    takeScale(hasRefProperty(ParamId::SEW_SEGMENT_SCALE_X) ? refParameter(ParamId::SEW_SEGMENT_SCALE_X)
                                                           : AElement::getProperty(ParamId::SEW_SEGMENT_SCALE_X),
              scale);
}

// The input is fixed at 0.5 under a dynamic feed range and carries no scale, so it is ignored
// then. Unlike followScaleX, this publishes the output without writing the property itself.
void CSegment::followScaleY()
{
    double value = 0.0;
    if (hasDynamicFeedRange() || !Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_SCALE_Y)), value)) {
        return;
    }
    const OperandPtr output = getStateOutput(ParamId::SEW_SEGMENT_SCALE_Y);
    if (!output.isNull() && !output->getParameter().isNull()) {
        const PARI::ParameterPtr clone = output->getParameter()->clone();
        clone->setTempValue(static_cast<float>(value * m_designFactorY));
        publishStateOutput(clone, false, true);
    }
}

// With extent references the segment's own box gives the range, otherwise the box of the whole
// pattern. Without a parent, the limits come from a newly constructed box.
void CSegment::getDesignRange(double& min, double& max)
{
    CFloatRect box;
    if (hasExtentReferences()) {
        getBoundingBox(box);
    } else {
        g_trace.line(TCSI::kTraceInfo, "CSegment::getDesignRange()",
                     "  hier ist noch was zu tun! Wir rechnen hier immer mit der gesammten PatternBreite!");
        if (getParent() != nullptr) {
            getParent()->getBoundingBox(box);
        }
    }
    min = box.getLeft();
    max = box.getRight();
}

// Undoes addScaleLinks and drops the operands built on its links. As in unlinkRepeat, the observer
// has to be deregistered before the input is removed.
void CSegment::unlinkScaling()
{
    for (std::uint16_t id :
         {ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH, ParamId::SEW_SCALE_X, ParamId::SEW_SCALE_Y, ParamId::SEW_OFFSET_X,
          ParamId::SEW_SEGMENT_MIRROR_HORIZONTAL, ParamId::SEW_SEGMENT_MIRROR_VERTICAL}) {
        const OperandPtr link = getControlInput(id);
        if (!link.isNull()) {
            link->removeControlLinkObserver(this);
        }
        removeControlInput(id);
    }
    for (std::uint16_t id :
         {ParamId::SEW_SEGMENT_SCALE_X, ParamId::SEW_SCALE_X_RESTRICTION, ParamId::SEW_SEGMENT_SCALE_Y,
          ParamId::SEW_SCALE_Y_RESTRICTION, ParamId::SEW_SEGMENT_OFFSET_X}) {
        removeStateOutput(id);
    }
    // These links are looked up with findControlInput and were not added by addScaleLinks, so the
    // segment only ends its own observation and leaves the links in place.
    for (std::uint16_t id :
         {ParamId::SEW_MACHINE_RANGE_X, ParamId::SEW_RESTRICTED_RANGE_X, ParamId::SEW_MACHINE_RANGE_Y}) {
        const OperandPtr link = findControlInput(id);
        if (!link.isNull()) {
            link->removeControlLinkObserver(this);
        }
    }
    m_scalerX = nullptr;
    m_scalerY = nullptr;
    m_translatorX = nullptr;
}

// ---- Transform operands ----

void CSegment::buildScalerX()
{
    // Starts with the segment's scale and multiplies in whatever mirrors exist on segment, pattern
    // and combination level, then the parent's zoom. Missing ones are skipped and act as a factor
    // of 1. Because the mirrors are multiplied, two active ones cancel each other.
    OperandPtr scaler = Seg::linking(getStateOutput(ParamId::SEW_SEGMENT_SCALE_X));
    for (const OperandPtr& mirror : {getControlInput(ParamId::SEW_SEGMENT_MIRROR_HORIZONTAL),
                                     findControlInput(ParamId::SEW_PATTERN_MIRROR_HORIZONTAL),
                                     findControlInput(ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL)}) {
        if (!mirror.isNull()) {
            scaler = Seg::product(scaler, Seg::mirrorFactor(mirror));
        }
    }
    if (getParent() != nullptr) {
        const OperandPtr zoom = getParent()->getControlInput(ParamId::SEW_ZOOM_X);
        if (!zoom.isNull()) {
            scaler = Seg::product(zoom, scaler);
        }
    }
    m_scalerX = scaler;
}

void CSegment::buildScalerY()
{
    m_scalerY = buildReversibleScalerY(ParamId::SEW_SEGMENT_SCALE_Y);
}

void CSegment::buildTranslatorX()
{
    m_translatorX = Seg::linking(getStateOutput(ParamId::SEW_SEGMENT_OFFSET_X));
}

bool CSegment::processExtentOperands()
{
    // Must run after setupScaling, whose Y scaler it needs for the height and the length per
    // repetition. In combination mode no extent operands are built.
    if (isCombinationMode()) {
        return true;
    }
    m_widthOperand =
        hasExtentReferences() ? m_refExtX : Seg::product(Seg::constant(m_boundingBox.getWidth()), m_scalerX);
    const OperandPtr measured = getControlInput(ParamId::SEW_LMS_CURRENT_LENGTH);
    // A measured length, when linked, replaces the height computed from the bounding box and the
    // scaler.
    m_heightOperand = !measured.isNull() ? measured : Seg::product(Seg::constant(m_boundingBox.getHeight()), m_scalerY);
    if (m_scalerY.isNull()) {
        // See NOTE 1: stored stitch data can lead here.
        g_trace.line(TCSI::kTraceError, "CSegment::processExtentOperands()  !!! we need ScalerY here !!!  ",
                     getTitle());
        return false;
    }
    buildLengthPerRepetition(false);
    return true;
}

void CSegment::buildLengthPerRepetition(bool parentScalerAsFallback)
{
    OperandPtr scaler = m_scalerY;
    if (scaler.isNull() && parentScalerAsFallback && getParent() != nullptr) {
        getParent()->getScalerY(scaler);
    }
    m_lengthPerRepetition = Seg::product(Seg::constant(m_endPoint.y), scaler);
}

bool CSegment::postProcess()
{
    // If the references cannot be linked, the X scaler is not built, yet the result is still true,
    // so callers cannot tell from it whether the scaler exists.
    if (!linkRefProperties()) {
        return true;
    }
    if (isCombinationMode()) {
        return true;
    }
    buildScalerX();
    observe(findStateOutput(ParamId::SEW_RANGE_SEWABLE));
    return true;
}

void CSegment::releaseExtentOperands()
{
    m_heightOperand = nullptr;
    m_widthOperand = nullptr;
}

// ---- Mirroring ----

bool CSegment::isMirroredVertical(bool inherited)
{
    // With inheritance the result flips at each mirrored level: a mirrored segment in a mirrored
    // pattern counts as not mirrored. When inheritance is asked for and there is no parent, the
    // answer is false whatever the segment's own property says.
    const bool own = Seg::readsTrue(getProperty(ParamId::SEW_SEGMENT_MIRROR_VERTICAL));
    if (!inherited) {
        return own;
    }
    if (getParent() == nullptr) {
        return false;
    }
    return getParent()->isMirroredVertical(true) != own;
}

// Writes the negated offset to both the property and the machine input, so 0.5 becomes -0.5 in
// each. Changing just one would leave them contradicting each other until the next copy. An
// unreadable offset changes nothing.
void CSegment::invertOffsetX()
{
    const PARI::ParameterPtr property = getProperty(ParamId::SEW_SEGMENT_OFFSET_X);
    double value = 0.0;
    if (!Seg::readDouble(property, value)) {
        return;
    }
    const float inverted = static_cast<float>(-value);
    property->setTempValue(inverted);
    const PARI::ParameterPtr input = Seg::parameterOf(getControlInput(ParamId::SEW_OFFSET_X));
    if (!input.isNull()) {
        input->setTempValue(inverted);
    }
}

// The argument is unnamed and left unchanged; the method's sole effect is the warning when an X
// axis resolution is present.
void CSegment::getXAdjustedAccordingPatternSpaceSymmetry(double&)
{
    if (Seg::hasValue(Seg::parameterOf(findControlInput(ParamId::SEW_X_AXIS_RESOLUTION)))) {
        g_trace.line(TCSI::kTraceWarning, "CSegment::getXAdjustedAccordingPatternSpaceSymmetry()  not usable");
    }
}

namespace {

// A copy of the element's own properties, or null without any.
std::unique_ptr<PARI::CRwParamSet> savedProperties(const AElement& element)
{
    // The parameters are cloned one by one because mirrorVertical later deletes the properties of
    // the actions it saved from. Null means the element had no set at all, which replaceProperties
    // turns into an action without properties.
    const PARI::CRwParamSet* own = element.getProperties();
    if (own == nullptr) {
        return nullptr;
    }
    auto copy = std::make_unique<PARI::CRwParamSet>();
    PARI::IParameterSet::Iterator iterator;
    for (own->begin(iterator); own->hasNext(iterator);) {
        copy->addParameter(own->getNext(iterator)->clone());
    }
    return copy;
}

// The action's own properties become clones of the saved ones (none when nothing was saved).
void replaceProperties(AElement& action, const PARI::CRwParamSet* saved)
{
    // The old set has to go first, so that no property of the action survives next to the saved
    // ones.
    action.deleteProperties();
    if (saved != nullptr) {
        action.setProperties(*saved);
    }
}

void traceMirrorWarning(const std::string& head, double value, AElement* segment, const char* tail = "")
{
    std::ostringstream text;
    text << head << value << tail << " **** Pattern: " << (segment->getParent() ? segment->getParent()->getTitle() : "")
         << " Segment: " << segment->getTitle();
    g_trace.line(TCSI::kTraceWarning, text.str().c_str());
}

} // namespace

void CSegment::mirrorVertical(double firstX, double, bool rotated, bool)
{
    const std::int32_t count = m_children.size();
    // With fewer than two actions there is no path to reverse, and the children stay as they are.
    if (count < 2 || getParent() == nullptr) {
        return;
    }
    double absoluteX = 0.0;
    // Steps are relative, so their running sum is the needle's X position. After the loop it holds
    // how far the path misses its starting X; a gap above 0.001 is reported but does not stop the
    // mirroring.
    for (const AElement* action : m_children) {
        absoluteX += action->getX();
        if (absoluteX < -kReachX || absoluteX > kReachX) {
            traceMirrorWarning(
                "USP::CSegment::mirrorVertical()  ==> absX ist ausserhalb des Bereichs  absX = ", absoluteX, this);
        }
    }
    if (std::fabs(absoluteX) > kThousandth) {
        traceMirrorWarning("USP::CSegment::mirrorVertical()  ==> der StopSkip stimmt um ", -absoluteX, this, " nicht!");
    }
    const std::int32_t last = count - 1;
    // These pointers hold on to the actions while clearChildren empties the list, so that the same
    // objects can be added again in the new order.
    std::vector<ElementPtr> actions;
    for (std::int32_t index = 0; index < count; ++index) {
        actions.emplace_back(m_children.at(index));
    }
    // Taken before the first append, because setStep overwrites the actions in place. When
    // rotated, the second action has already been changed by the time the last one needs its
    // former values.
    const float lastX = actions[last]->getX();
    const float lastY = actions[last]->getY();
    const float lastFFX = actions[last]->getFFX();
    const float secondY = actions[1]->getY();
    const float secondFFX = actions[1]->getFFX();
    const std::unique_ptr<PARI::CRwParamSet> secondProperties = savedProperties(*actions[1]);
    const std::unique_ptr<PARI::CRwParamSet> lastProperties = savedProperties(*actions[last]);

    std::vector<ElementPtr> reversed;
    const auto append = [&reversed](const ElementPtr& action, double x, double y, double ffx) {
        static_cast<CAction&>(*action).setStep(static_cast<float>(x), static_cast<float>(y), static_cast<float>(ffx));
        reversed.push_back(action);
    };
    // sum tracks the X position on the new path. For steps 1, 2, -1, -2 and a firstX of 1, the
    // unrotated result is -1, 1, -2, 2. Rotated, it is 1, 1, 1, -3, so the positions 1, 3, 2, 0
    // are visited as 1, 2, 3, 0.
    double sum = rotated ? firstX : -firstX;
    append(actions[0], sum, 0.0, 0.0);
    std::int32_t stop = 1;
    if (count >= 3 && rotated) {
        replaceProperties(*actions[1], lastProperties.get());
        // The step leads from firstX to the position before the former last step. In the example
        // that is -(-2 + 1 - 0) = 1, from position 1 to 2. Subtracting absoluteX accounts for a
        // path that did not close exactly.
        const double x = -(lastX + firstX - absoluteX);
        sum += x;
        append(actions[1], x, lastY, -lastFFX);
        stop = 2;
    }
    if (count >= 3) {
        // Walks backwards from the action before the last. It stops at index 1, or at 2 when
        // rotated, since the second action has then been placed already and must not be added
        // twice.
        for (std::int32_t index = last - 1; index >= stop; --index) {
            const ElementPtr& action = actions[index];
            const double x = -action->getX();
            sum += x;
            append(action, x, action->getY(), -action->getFFX());
        }
    }
    replaceProperties(*actions[last], secondProperties.get());
    // Stepping by -sum closes the path at X = 0 whatever the steps before added up to. With just
    // two actions, the second and the last are the same one, so both choices of Y agree.
    append(actions[last], -sum, rotated ? secondY : lastY, rotated ? -secondFFX : -lastFFX);
    TCSI_ASSERT(static_cast<std::int32_t>(reversed.size()) == count);
    // Goes upwards so that each action takes its successor's properties before that successor is
    // overwritten; going down would spread one set along the path. The first and the last action
    // keep what they have.
    for (std::int32_t index = 1; index <= count - 2; ++index) {
        const std::unique_ptr<PARI::CRwParamSet> next = savedProperties(*reversed[index + 1]);
        if (next != nullptr) {
            replaceProperties(*reversed[index], next.get());
        }
    }
    // Only now is the child list rebuilt, once the steps and properties are final.
    clearChildren();
    for (const ElementPtr& action : reversed) {
        addChild(action);
    }
}

} // namespace USP

// NOTE 1: Stored stitch data is outside input. A segment linked without a scaler Y (its scale
// ranges failed, or it has an X extent reference without an offset reference) would stop the
// program where the extent operands are built; it fails its link with an Error trace instead.
// Likewise a scale measure Y of 0 (none delivered) would make the Y design factor divide by
// zero: the Y range is then left as it is, with a Warning, so that no infinite or undefined value
// reaches a parameter.
//
// NOTE 2: mirrorVertical reverses the path of relative steps. The first action stays the start
// (its X is the given first X, negated unless rotated), the middle actions are walked backwards
// with negated X and FFX, and the last one returns the needle to X = 0. Without rotation the last
// step takes the Y and negated FFX of the former last action; with it, the second action takes
// the former last one's Y and FFX and the last action the former second one's. The properties
// follow their actions and then move one place towards the start, so that a property that held
// "after this stitch" still does on the reversed path.
