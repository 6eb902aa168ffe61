// CPattern: the pattern's scale and offset in combination mode or with extent references (the
// scale factors between the user's relative scales and the pattern's own, the admissible ranges,
// the scaler and translator operands and the reactions to changes), and its mirroring.
#include "stitch_processor/USP/elements/CPattern.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/IParameterNotifier.h"
#include "stitch_processor/USP/elements/SegmentSupport.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace USP {

namespace {

// The four codes are handed to limitScaleToActionRanges: one pair for contradictory action ranges,
// one for contradictory scale ranges, each by axis.
constexpr std::int32_t kPatternErrorActionRangeX = 15;
constexpr std::int32_t kPatternErrorActionRangeY = 16;
constexpr std::int32_t kPatternErrorScaleRangeX = 20;
constexpr std::int32_t kPatternErrorScaleRangeY = 21;
// Serves three purposes: the smallest scale difference worth writing, the margin on top of a
// published range, and the width below which a range counts as empty.
constexpr double kScaleTolerance = 0.001;
// Applied with both signs as the limits of the pattern offset change inputs.
constexpr std::int32_t kPatternOffsetLimitValue = 1000000;

// Whether a pattern scale must be written: it holds a TEMP value of its own or differs from the
// new value.
bool patternScaleNeedsUpdate(const PARI::ParameterPtr& parameter, double scale)
{
    double current = 0.0;
    // The order of the tests matters: a TEMP value forces the write even if the scales agree, and
    // the comparison runs only after current has been read. A step from 1.2 to 1.2005 is within
    // the tolerance and is not written; one to 1.21 is. The parameter must not be null.
    return parameter->hasLayerValue(Seg::kTemp) || !Seg::readDouble(parameter, current) ||
           !BTI::isNearlyEqual(current, scale, kScaleTolerance);
}

} // namespace

void CPattern::publishStateOutputValue(const PARI::ParameterPtr& parameter, bool notify, bool apply)
{
    // Without a notifier the value is not published and the caller is not told.
    if (IParameterNotifier* notifier = getParameterNotifier()) {
        notifier->notifyStateOutputParameter(parameter, notify, apply, -1, -1, -1);
    }
}

void CPattern::publishScaleRange(std::uint16_t inputId, double lo, double hi)
{
    // The margin at the upper end keeps a scale that sits right on the limit inside the range in
    // spite of rounding: an upper limit of 1.0 is published as 1.001. The lower limit gets no
    // margin.
    publishControlInputRange(inputId, static_cast<float>(lo), static_cast<float>(hi + kScaleTolerance));
}

// ---- Links ----

void CPattern::linkScaleStateOutputs()
{
    for (std::uint16_t id :
         {ParamId::SEW_PATTERN_SCALE_X, ParamId::SEW_PATTERN_SCALE_Y, ParamId::SEW_PATTERN_OFFSET_X}) {
        // configureScaleX, buildScalerX and buildTranslatorX fetch these outputs by id, so this
        // has to run before them.
        addStateOutput(id, Seg::newLink(getProperty(id)));
    }
    linkProperty(ParamId::SEW_SCALE_X_RESTRICTION, true);
    linkProperty(ParamId::SEW_SCALE_Y_RESTRICTION, true);
}

void CPattern::linkScaleControlInputs()
{
    const bool combinationMode = isCombinationMode();
    if (combinationMode || hasExtentReferences()) {
        // These limits are a starting point; configureScaleX publishes the range that follows from
        // the machine and the sewable width.
        linkParameter(Seg::newFloatParameter(ParamId::SEW_SCALE_X, 1.0f, 0.1f, 1.0f), false, true);
    }
    // With extent references alone, SEW_SCALE_X is the one input linked here; the Y scale, the
    // offset and the offset changes belong to combination mode.
    if (!combinationMode) {
        return;
    }
    linkParameter(Seg::newFloatParameter(ParamId::SEW_SCALE_Y, 1.0f, 0.0f, 1.0f), false, true);
    linkParameter(Seg::newFloatParameter(ParamId::SEW_OFFSET_X, 0.0f, -1.0f, 1.0f), false, true);
    for (std::uint16_t id : {ParamId::SEW_CHANGE_PATTERN_OFFSET_X, ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X,
                             ParamId::SEW_CHANGE_PATTERN_OFFSET_Y, ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y}) {
        // A property of the pattern's own is preferred. Otherwise a whole number starting at 0 is
        // linked, so that the input is there in either case.
        if (!linkProperty(id, false)) {
            linkParameter(Seg::newLongParameter(id, 0, -kPatternOffsetLimitValue, kPatternOffsetLimitValue), false);
        }
    }
}

// ---- Ranges and factors ----

bool CPattern::configurePatternScaleRange()
{
    // The leading flag of the Y entry is false with extent references, in line with
    // appendMissingDefaultProperties, which adds no Y scale for them.
    return limitScaleToActionRanges({
        {true, true, ParamId::SEW_PATTERN_SCALE_X, kPatternErrorActionRangeX, "ScaleMinActionsX > ScaleMaxActionsX",
         kPatternErrorScaleRangeX, "ScaleMin > ScaleMax"},
        {!hasExtentReferences(), false, ParamId::SEW_PATTERN_SCALE_Y, kPatternErrorActionRangeY,
         "ScaleMinActionsY > ScaleMaxActionsY", kPatternErrorScaleRangeY, "ScaleMin > ScaleMax"},
    });
}

bool CPattern::configureScale()
{
    // If the X axis fails, the Y axis is not configured and linkPatternProperties gives up.
    return configureScaleX() && configureScaleY();
}

// Works out the user's range as fractions of the machine width and the factor from there to the
// pattern's own scale. With a machine width of 50, a sewable width of 40, a design width of 20 and
// a minimum pattern scale of 0.5, the range is 10 / 50 = 0.2 to 40 / 50 = 0.8. The factor is 50 /
// 20 = 2.5, so the pattern scale may run from 0.5 to 2.0.
bool CPattern::configureScaleX()
{
    // Checked again although linkPatternProperties has done so, because a change of the sewable
    // range calls this method directly.
    if (!isCombinationMode() && !hasExtentReferences()) {
        return true;
    }
    double machineMin = 0.0;
    double machineMax = 0.0;
    double sewableMin = 0.0;
    double sewableMax = 0.0;
    if (!getMachineRangeX(machineMin, machineMax) || !getSewableRange(sewableMin, sewableMax)) {
        return false;
    }
    const double sewableWidth = Seg::roundedToThousandth(sewableMax - sewableMin);
    const double machineWidth = Seg::roundedToThousandth(machineMax - machineMin);
    // A negative width means a range whose ends are swapped. A width of 0 is let through and
    // handled below.
    if (sewableWidth < 0.0 || machineWidth < 0.0) {
        return false;
    }
    double designWidth = m_boundingBox.getWidth();
    // The bounding box is the fallback; an initial width held as a property replaces it.
    Seg::readDouble(getProperty(ParamId::SEW_PATTERN_INITIAL_WIDTH), designWidth);
    designWidth = Seg::roundedToThousandth(designWidth);

    double minScale = 0.0;
    double maxScale = 1000.0;
    double minWidth = 0.0;
    const PARI::ParameterPtr patternScale = Seg::parameterOf(getStateOutput(ParamId::SEW_PATTERN_SCALE_X));
    if (Seg::hasValue(patternScale)) {
        minScale = Seg::roundedToThousandth(Seg::minimumOf(patternScale, 0.0));
        minWidth = designWidth * minScale;
        maxScale = Seg::roundedToThousandth(Seg::maximumOf(patternScale, 1000.0));
    }
    double hi = maxScale;
    double lo = minScale;
    // With an empty range on either side a quotient would be meaningless or divide by 0, so the
    // limits of the pattern scale are kept and then cut to 0 to 1.
    if (std::fabs(sewableWidth) > kScaleTolerance && std::fabs(machineWidth) > kScaleTolerance) {
        hi = sewableWidth / machineWidth;
        lo = minWidth / machineWidth;
    }
    lo = std::max(lo, 0.0);
    hi = std::min(hi, 1.0);
    // When the two limits cross, the upper one wins: 0.9 and 0.8 become 0.8 and 0.8.
    lo = std::min(lo, hi);

    double restrictedMin = 0.0;
    double restrictedMax = machineWidth;
    // The restriction is a width, turned into fractions below. Its starting bounds, 0 and the
    // machine width, correspond to 0 and 1 and so narrow nothing by themselves.
    calculateBounds(restrictedMin, restrictedMax, Seg::parameterOf(getStateOutput(ParamId::SEW_SCALE_X_RESTRICTION)));
    if (machineWidth > 0.0) {
        lo = std::max(lo, restrictedMin / machineWidth);
        hi = std::min(hi, restrictedMax / machineWidth);
    }

    double reference = designWidth;
    Seg::readDouble(getProperty(ParamId::SEW_PATTERN_EXTREMA_X), reference);
    // An X extrema property replaces the design width here, but not in the minimum width above.
    // Without a positive reference the factor is 1.0. An empty machine range makes it 0, which the
    // synchronising methods have to test for.
    m_scaleFactorX = reference > 0.0 ? machineWidth / reference : 1.0;
    if (Seg::hasValue(patternScale)) {
        // The same limits as the user's, expressed as pattern scale and without the margin that
        // publishScaleRange adds.
        patternScale->setDynamicMinValue(Seg::floatValue(static_cast<float>(lo * m_scaleFactorX)));
        patternScale->setDynamicMaxValue(Seg::floatValue(static_cast<float>(hi * m_scaleFactorX)));
    }
    publishScaleRange(ParamId::SEW_SCALE_X, lo, hi);
    return true;
}

// Relates the user's Y scale to the pattern's own. Without an extrema property the target is the
// design height at its largest scale, so the factor equals that scale: with a height of 20 and
// scales from 0.5 to 2, the target is 40, the factor 2 and the range 0.25 to 1.
bool CPattern::configureScaleY()
{
    if (!isCombinationMode()) {
        return true;
    }
    double measure = 0.0;
    getScaleMeasureY(measure);
    double designHeight = m_boundingBox.getHeight();
    // Used for both limits when the pattern's own scale has no value.
    double minScale = 10.0;
    double maxScale = 10.0;
    const PARI::ParameterPtr ownScale = getProperty(ParamId::SEW_PATTERN_SCALE_Y);
    if (Seg::hasValue(ownScale)) {
        minScale = Seg::minimumOf(ownScale, minScale);
        maxScale = Seg::maximumOf(ownScale, maxScale);
    }
    double target = designHeight * maxScale;
    double extremaFactor = 1.0;
    double extrema = 0.0;
    if (Seg::readDouble(getProperty(ParamId::SEW_PATTERN_EXTREMA_Y), extrema)) {
        double rangeMin = 0.0;
        double rangeMax = 0.0;
        getMachineRangeY(rangeMin, rangeMax);
        // With an extrema property the upper end of the machine range is the target and the
        // extrema take the place of the height. A range of 40 with extrema of 10 gives a factor of
        // 4.
        target = rangeMax;
        double values[4] = {-100.0, 100.0, -0.1, 0.1};
        // The position among the parent's children, or -1 for a pattern without a parent.
        const std::int32_t index = getParent() == nullptr ? -1 : getParent()->getChildIndex(this);
        findCoordinateExtremaY(values[0], values[1], values[2], values[3], index, -1);
        const double largest = std::max(std::fabs(values[1]), std::fabs(values[3]));
        // Relates the stored extrema to the larger of the second and fourth coordinates after the
        // search. If both are 0 the factor stays 1.0.
        extremaFactor = largest > 0.0 ? extrema / largest : 1.0;
        designHeight = extrema;
    }
    m_scaleFactorY = designHeight > 0.0 ? target / designHeight : 1.0;
    // A target of 0, as when the machine range stays at its initial 0, would give a factor of 0.
    // This test and the next one keep the divisions below from having a divisor of 0.
    if (m_scaleFactorY <= 0.0) {
        m_scaleFactorY = 1.0;
    }
    if (extremaFactor <= 0.0) {
        extremaFactor = 1.0;
    }
    double lo = Seg::roundedToThousandth(minScale / m_scaleFactorY / extremaFactor);
    double hi = Seg::roundedToThousandth(maxScale / m_scaleFactorY / extremaFactor);
    double restrictedMin = 0.0;
    double restrictedMax = measure;
    calculateBounds(restrictedMin, restrictedMax, getProperty(ParamId::SEW_SCALE_Y_RESTRICTION));
    // A measure of 0 leaves the restriction out instead of dividing by it.
    if (measure > 0.0) {
        lo = std::max(lo, restrictedMin / measure);
        hi = std::min(hi, restrictedMax / measure);
    }
    // Done after the restriction, so that the published limits cannot be crossed; the upper one
    // wins.
    lo = std::min(lo, hi);
    publishScaleRange(ParamId::SEW_SCALE_Y, lo, hi);
    return true;
}

// ---- Synchronisation of the user's scales with the pattern's ----

void CPattern::synchronizeScale()
{
    const bool extentReferences = hasExtentReferences();
    if (!isCombinationMode() && !extentReferences) {
        return;
    }
    struct Axis {
        std::uint16_t inputId;
        std::uint16_t propertyId;
        double factor;
        // The order in which the layers are copied. It differs between the axes: X starts with
        // TEMP, Y ends with it.
        std::int32_t layers[3];
    };
    const Axis axes[] = {
        {ParamId::SEW_SCALE_X, ParamId::SEW_PATTERN_SCALE_X, m_scaleFactorX, {Seg::kTemp, Seg::kUser, Seg::kDefault}},
        {ParamId::SEW_SCALE_Y, ParamId::SEW_PATTERN_SCALE_Y, m_scaleFactorY, {Seg::kDefault, Seg::kUser, Seg::kTemp}},
    };
    for (const Axis& axis : axes) {
        // Y is the last entry, so the break skips nothing else. Patterns with extent references
        // need not have a Y scale property, which would trip the assertion below.
        if (axis.inputId == ParamId::SEW_SCALE_Y && extentReferences) {
            break;
        }
        const PARI::ParameterPtr input = Seg::parameterOf(getControlInput(axis.inputId));
        const PARI::ParameterPtr property = getProperty(axis.propertyId);
        TCSI_ASSERT(!property.isNull());
        if (input.isNull() || axis.factor == 0.0) {
            continue;
        }
        // Takes the pattern's scale back to the user's: 2.0 with a factor of 2.5 becomes 0.8. The
        // factors must already have been set by configureScale.
        Seg::copyLayersDivided(property, input, axis.factor, axis.layers);
    }
}

void CPattern::synchronizeOffsetX()
{
    const PARI::ParameterPtr property = getProperty(ParamId::SEW_PATTERN_OFFSET_X);
    const PARI::ParameterPtr input = Seg::parameterOf(getControlInput(ParamId::SEW_OFFSET_X));
    if (property.isNull() || input.isNull()) {
        return;
    }
    // The offset has no factor between user and pattern; the divisor of 1.0 copies the layers
    // unchanged.
    Seg::copyLayersDivided(property, input, 1.0, {Seg::kTemp, Seg::kUser, Seg::kDefault});
}

bool CPattern::synchronizeCombinationScale()
{
    // Unlike synchronizeScale, this starts from the state outputs instead of the properties and
    // writes the TEMP layer only. Patterns with extent references outside combination mode are
    // left alone.
    if (!isCombinationMode()) {
        return true;
    }
    const struct {
        std::uint16_t inputId;
        std::uint16_t outputId;
        double factor;
    } axes[] = {
        {ParamId::SEW_SCALE_X, ParamId::SEW_PATTERN_SCALE_X, m_scaleFactorX},
        {ParamId::SEW_SCALE_Y, ParamId::SEW_PATTERN_SCALE_Y, m_scaleFactorY},
    };
    for (const auto& axis : axes) {
        const PARI::ParameterPtr input = Seg::parameterOf(getControlInput(axis.inputId));
        double scale = 0.0;
        // A factor of 0 (a machine range without width) gives no user scale: see NOTE 1.
        if (input.isNull() || axis.factor == 0.0 ||
            !Seg::readDouble(Seg::parameterOf(getStateOutput(axis.outputId)), scale)) {
            continue;
        }
        // A pattern scale of 1.5 with a factor of 2.5 gives a user scale of 0.6.
        input->setTempValue(static_cast<float>(scale / axis.factor));
    }
    return true;
}

bool CPattern::synchronizeCombinationOffsetX()
{
    if (!isCombinationMode() && !hasExtentReferences()) {
        return true;
    }
    const PARI::ParameterPtr input = Seg::parameterOf(getControlInput(ParamId::SEW_OFFSET_X));
    double offset = 0.0;
    // The value is taken over as it is, without a factor. If the input or a readable offset is
    // missing, nothing is written and the method still succeeds.
    if (!input.isNull() && Seg::readDouble(getProperty(ParamId::SEW_PATTERN_OFFSET_X), offset)) {
        input->setTempValue(static_cast<float>(offset));
    }
    return true;
}

// ---- Operands ----

void CPattern::buildScalerX()
{
    // The scaler is a product that grows by the operands that exist: the pattern scale, the
    // mirroring of the combination, the pattern's own mirroring and the zoom. A missing one is
    // left out, which amounts to a factor of 1. A scale of 0.8 with a zoom of 0.67 and no mirror
    // links gives 0.536.
    OperandPtr scaler = Seg::linking(getStateOutput(ParamId::SEW_PATTERN_SCALE_X));
    for (const OperandPtr& mirror : {findControlInput(ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL),
                                     getControlInput(ParamId::SEW_PATTERN_MIRROR_HORIZONTAL)}) {
        if (!mirror.isNull()) {
            scaler = Seg::product(scaler, Seg::mirrorFactor(mirror));
        }
    }
    const OperandPtr zoom = getControlInput(ParamId::SEW_ZOOM_X);
    if (!zoom.isNull()) {
        scaler = Seg::product(scaler, zoom);
    }
    m_scalerX = scaler;
}

void CPattern::buildScalerY()
{
    m_scalerY = buildReversibleScalerY(ParamId::SEW_PATTERN_SCALE_Y);
}

void CPattern::buildTranslatorX()
{
    const OperandPtr offset = getStateOutput(ParamId::SEW_PATTERN_OFFSET_X);
    // Without an offset output m_translatorX is not touched; after unlinkPatternProperties it is
    // null.
    if (!offset.isNull()) {
        m_translatorX = Seg::linking(offset);
    }
}

// ---- Reactions ----

void CPattern::updatePatternScaleX()
{
    double scale = 0.0;
    Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_SCALE_X)), scale);
    // From the user's scale to the pattern's: 0.8 with a factor of 2.5 is 2.0.
    scale *= m_scaleFactorX;
    const PARI::ParameterPtr output = Seg::parameterOf(getStateOutput(ParamId::SEW_PATTERN_SCALE_X));
    if (!output.isNull() && patternScaleNeedsUpdate(output, scale)) {
        // The new value goes into a copy, so the linked parameter is not altered here; the change
        // reaches it by way of the notifier.
        const PARI::ParameterPtr published = output->clone();
        published->setTempValue(static_cast<float>(scale));
        if (g_trace.isEnabled(TCSI::kTraceWarning)) {
            g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryMaster,
                           "CPattern::updatePatternScaleX()   Title = ", m_title.c_str(), "   CurrentScale = ", scale);
        }
        publishStateOutputValue(published, false, true);
    }
    const PARI::ParameterPtr property = getProperty(ParamId::SEW_PATTERN_SCALE_X);
    // The property is tested separately and after publishing, since it may differ from the output.
    if (!property.isNull() && patternScaleNeedsUpdate(property, scale)) {
        property->setTempValue(static_cast<float>(scale));
    }
}

void CPattern::updatePatternScaleY()
{
    double scale = 0.0;
    Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_SCALE_Y)), scale);
    // The same path as for X, with the factor set by configureScaleY.
    scale *= m_scaleFactorY;
    const PARI::ParameterPtr output = Seg::parameterOf(getStateOutput(ParamId::SEW_PATTERN_SCALE_Y));
    if (!output.isNull() && patternScaleNeedsUpdate(output, scale)) {
        const PARI::ParameterPtr published = output->clone();
        published->setTempValue(static_cast<float>(scale));
        publishStateOutputValue(published, false, true);
    }
    const PARI::ParameterPtr property = getProperty(ParamId::SEW_PATTERN_SCALE_Y);
    if (!property.isNull() && patternScaleNeedsUpdate(property, scale)) {
        property->setTempValue(static_cast<float>(scale));
    }
}

void CPattern::updatePatternOffsetX()
{
    const PARI::ParameterPtr property = getProperty(ParamId::SEW_PATTERN_OFFSET_X);
    double offset = 0.0;
    // If the property is missing or the input cannot be read, the pattern keeps its offset.
    if (property.isNull() || !Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_OFFSET_X)), offset)) {
        return;
    }
    property->setTempValue(static_cast<float>(offset));
}

void CPattern::invertOffsetX()
{
    // The segments are inverted first and regardless of whether the pattern has an offset of its
    // own.
    for (AElement* segment : m_children) {
        TCSI_ASSERT(segment != nullptr);
        segment->invertOffsetX();
    }
    const PARI::ParameterPtr property = getProperty(ParamId::SEW_PATTERN_OFFSET_X);
    if (!Seg::hasValue(property)) {
        return;
    }
    // An offset of 0.3 becomes -0.3, and a second call restores it, so this must run once for each
    // change of the mirroring.
    const float inverted = -property->getValue(Seg::kTemp, true)->getFloat();
    property->setTempValue(inverted);
    const PARI::ParameterPtr input = Seg::parameterOf(getControlInput(ParamId::SEW_OFFSET_X));
    if (!input.isNull()) {
        // The user's input follows the property; otherwise the two would differ in sign.
        input->setTempValue(inverted);
    }
}

// ---- Mirroring ----

void CPattern::mirrorVertical(double, double, bool, bool)
{
    // The four arguments are not used. The method toggles the mirroring instead of setting a
    // state, so callers compare m_mirroredVertically with the wanted state first.
    const std::int32_t count = getChildCount();
    const bool mirrored = m_mirroredVertically;
    // Maps a place in the sewing order to a child. With three segments in a mirrored pattern,
    // place 0 is child 2 and place 2 is child 0.
    const auto segmentAt = [this, count, mirrored](std::int32_t index) {
        return m_children.at(mirrored ? count - 1 - index : index);
    };
    // See NOTE 2.
    std::vector<float> xs(static_cast<std::size_t>(count) + 1, 0.0f);
    std::vector<float> ys(xs.size(), 0.0f);
    std::vector<float> feeds(xs.size(), 0.0f);
    for (std::int32_t index = 0; index < count; ++index) {
        AElement* segment = segmentAt(index);
        const ElementPtr first = segment == nullptr ? ElementPtr() : segment->getChild(0);
        // A segment without elements leaves zeros in its place.
        if (!first.isNull()) {
            xs[index] = first->getX();
            ys[index] = first->getY();
            feeds[index] = first->getFFX();
        }
    }
    // The extra entry at the end repeats the first, so that index + 1 is valid for the last
    // segment as well. Without segments there is nothing to copy.
    if (count > 0) {
        xs[count] = xs[0];
        ys[count] = ys[0];
        feeds[count] = feeds[0];
    }
    const PARI::ParameterPtr finalize = getProperty(ParamId::SEW_FINALIZE_PATTERN);
    // A pattern without a finalize value counts as finalized; the property has to hold a value
    // that does not read as true.
    const bool notFinalized = Seg::hasValue(finalize) && !Seg::readsTrue(finalize);
    bool rotated = true;
    for (std::int32_t index = 0; index < count; ++index) {
        AElement* segment = segmentAt(index);
        TCSI_ASSERT(segment != nullptr);
        // The start of the following segment plus its feed: an x of 2.0 with a feed of 1.5 gives
        // 3.5.
        double firstX = static_cast<double>(xs[index + 1]) + feeds[index + 1];
        const double y = ys[index + 1];
        if (notFinalized && index == count - 1) {
            AElement* last = m_children.at(mirrored ? 0 : count - 1);
            const ElementPtr action = last == nullptr ? ElementPtr() : last->getChild(last->getChildCount() - 1);
            // Takes effect only for a pattern of one segment that is not finalized. Its last
            // element supplies the x, without a feed, and rotated becomes false; y remains that of
            // the first element.
            if (!action.isNull() && count == 1) {
                firstX = action->getX();
                rotated = false;
            }
        }
        // The last argument is true only for the first segment in sewing order, when a mirrored
        // pattern of several segments is turned back.
        segment->mirrorVertical(firstX, y, rotated, mirrored && index == 0 && count > 1);
    }
    // Changed after the loops, once all segments have been turned; segmentAt works on the copy
    // taken at the start.
    m_mirroredVertically = !m_mirroredVertically;
}

} // namespace USP

// NOTE 1: The user's scale is the pattern's scale divided by the scale factor, the machine range
// over the design width. A machine range without width makes the factor 0; the division would
// give an infinite user scale, so the axis is left as it is.
//
// NOTE 2: Each segment reverses its stitch path and needs the first stitch point of the segment
// sewn after it (the last one wraps round to the first). The points are taken before any segment
// changes, in the order of sewing, which is reversed while the pattern is mirrored. The tables
// grow with the number of segments.
