/*
 * Static helpers between the sewing controller and the processor: they read the current element
 * and its parameters, publish machine ranges and step widths as control links, and fit, combine or
 * map parameter values. All of them share one processor pointer, which has to be set first. Simple
 * queries tolerate a missing processor and give a neutral answer, while operations that publish or
 * read a parameter by element go through requiredProcessor and assert. Range setters end in
 * publishRange, and the token functions build on readToken and joinedTokens.
 */
#include "sewing_controller/SWC/core/CSWCHelper.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/SwcHelperInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace SWC {

namespace {

// Set through setUniversalSewingProcessor and never deleted here, so whoever sets it must keep the
// processor alive until another pointer or null is set. There is no lock around it.
USPI::IUniversalSewingProcessor* g_processor = nullptr;

constexpr char kSeparator = ',';

// As an index it means that no particular element is selected. As the starting pattern count it
// keeps the loop over all patterns from running when there is no processor to fill it in.
constexpr std::int32_t kNone = -1;

// The length-measuring presser foot as the recommendation texts list it ("3A"), for when no
// length-measuring foot has been published yet.
constexpr const char* kStandardLmsPresserFoot = "3A";

// The processor of an operation that needs one: the core sets it before any of the controller's
// statecharts runs, so its absence is a programming error.
USPI::IUniversalSewingProcessor& requiredProcessor()
{
    TCSI_ASSERT(g_processor != nullptr);
    return *g_processor;
}

// Pattern, segment and action of the current element.
std::array<std::int32_t, 3> currentIndices()
{
    std::array<std::int32_t, 3> indices{};
    CSWCHelper::getElementIndices(indices[0], indices[1], indices[2]);
    return indices;
}

// The last published value of the id as a boolean; false when none was published.
bool publishedFlag(std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    // The order matters: the value is dereferenced only after hasValue, and read as a boolean only
    // when it is a scalar.
    return swcparam::hasValue(parameter) && swcparam::valueOf(parameter)->isScalar() &&
           swcparam::valueOf(parameter)->getBool();
}

PARI::VariantPtr floatVariant(float value)
{
    return PARI::VariantPtr(new PARI::CVariant(value));
}

// A float parameter of the id, its default and limits from the arguments.
PARI::ParameterPtr floatParameter(std::uint16_t id, float value, float min, float max)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, floatVariant(value), floatVariant(min), floatVariant(max)));
}

// Publishes min and max (times factor) as the range of the id's control link.
void publishRange(std::uint16_t id, float min, float max, float factor, const char* failure)
{
    // The link takes its range from the limits of a throwaway parameter whose own value is 0. A
    // refusal by the processor is only traced, so callers do not learn of it.
    const PARI::ParameterPtr parameter = floatParameter(id, 0.0f, min * factor, max * factor);
    if (!requiredProcessor().setControlLinkRange(PARI::ParameterConstPtr(parameter), nullptr, true, true, false)) {
        g_trace.line(TCSI::kTraceWarning, "setControlLinkRange( " + swcparam::nameOf(id) + failure);
    }
}

// Both texts close the bracket that the trace line opens before the parameter name.
constexpr const char* kRangeFailure = " )  failed  ControlLink returned false";
constexpr const char* kStepFailure = " ) FAILED  ControlLink returns false";

// The value in whole multiples of the resolution.
float fitted(double value, double resolution)
{
    // With a resolution of 0.1, a value of 1.26 gives 12.6, which rounds to 13 and returns 1.3.
    // The resolution must not be zero, and the quotient has to fit 32 bits because roundToLong
    // returns such an integer.
    return static_cast<float>(CSWCHelper::roundToLong(value / resolution) * resolution);
}

std::vector<std::string> tokensOf(const std::string& list)
{
    std::vector<std::string> tokens;
    std::size_t position = 0;
    while (position < list.size()) {
        std::string token;
        // readToken returns the place of the separator, so one more step reaches the next token.
        // "3A,,5" gives "3A", an empty token and "5"; a trailing separator adds no empty token,
        // and an empty list gives none.
        position = CSWCHelper::readToken(position, kSeparator, list, token) + 1;
        tokens.push_back(token);
    }
    return tokens;
}

// The tokens of the list for which keep answers true, joined by the separator; kept counts them.
std::string joinedTokens(const std::string& list, const std::function<bool(const std::string&)>& keep,
                         std::size_t* kept = nullptr)
{
    std::string result;
    std::size_t count = 0;
    for (const std::string& token : tokensOf(list)) {
        if (!keep(token)) {
            continue;
        }
        // The separator depends on the count and not on whether the result is empty, so a kept
        // empty token in first place still gets its separator.
        if (count++ > 0) {
            result += kSeparator;
        }
        result += token;
    }
    if (kept != nullptr) {
        *kept = count;
    }
    return result;
}

} // namespace

namespace swchelper {

// Forgets the processor without deleting it.
void resetClassWideState()
{
    g_processor = nullptr;
}

} // namespace swchelper

void CSWCHelper::setUniversalSewingProcessor(USPI::IUniversalSewingProcessor* aProcessor)
{
    g_processor = aProcessor;
}

USPI::IUniversalSewingProcessor* CSWCHelper::getUniversalSewingProcessor()
{
    return g_processor;
}

void CSWCHelper::getElementIndices(std::int32_t& aPatternIdx, std::int32_t& aSegmentIdx, std::int32_t& aActionIdx)
{
    // The outputs are set before the processor is asked, so they hold -1 when there is none and
    // callers may pass uninitialised variables.
    aPatternIdx = kNone;
    aSegmentIdx = kNone;
    aActionIdx = kNone;
    if (g_processor != nullptr) {
        g_processor->getCurrentPosition(aPatternIdx, aSegmentIdx, aActionIdx);
    }
}

void CSWCHelper::getPatternAndSegmentIndex(std::int32_t& aPatternIdx, std::int32_t& aSegmentIdx)
{
    const std::array<std::int32_t, 3> indices = currentIndices();
    aPatternIdx = indices[0];
    aSegmentIdx = indices[1];
}

std::int32_t CSWCHelper::getPatternIndex()
{
    return currentIndices()[0];
}

std::int32_t CSWCHelper::getSegmentIndex()
{
    return currentIndices()[1];
}

std::int32_t CSWCHelper::getActionIndex()
{
    return currentIndices()[2];
}

// Unlike getElementIndices, this leaves the outputs untouched without a processor, so callers must
// preset them, as adjustParameterRangeToAllPatterns does with -1.
void CSWCHelper::getElementCounts(std::int32_t& aPatterns, std::int32_t& aSegments, std::int32_t& aActions)
{
    if (g_processor != nullptr) {
        g_processor->getNeighbourInfo(aPatterns, aSegments, aActions);
    }
}

void CSWCHelper::getCurrentElementText(std::string& aText)
{
    if (g_processor == nullptr) {
        // The caller's text stays as it was when there is no processor.
        return;
    }
    const std::array<std::int32_t, 3> indices = currentIndices();
    g_processor->getElementTitles(aText, indices[0], indices[1], indices[2]);
}

bool CSWCHelper::hasCurrentAction()
{
    // An action index of -1 means that no action is current, so a combination with elements can
    // still answer false here.
    return g_processor != nullptr && !g_processor->isCombinationEmpty() && getActionIndex() >= 0;
}

bool CSWCHelper::isProcessorInSingleMode()
{
    return g_processor != nullptr && g_processor->isSingleMode();
}

void CSWCHelper::rewind(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx)
{
    requiredProcessor().rewind(aPatternIdx, aSegmentIdx, aActionIdx);
    g_trace.line(TCSI::kTraceInfo, "CProcessor::rewind( " + std::to_string(aPatternIdx) + ", " +
                                       std::to_string(aSegmentIdx) + ", " + std::to_string(aActionIdx) + " )");
}

// True means that the link exists and has a value, not that both limits were written. Callers
// should therefore preset aMin and aMax. With -1 for all three indices the request names no
// particular element.
bool CSWCHelper::getControlLinkRange(double& aMin, double& aMax, std::uint16_t aParameterId)
{
    if (g_processor == nullptr) {
        return false;
    }
    const PARI::ParameterConstPtr parameter = g_processor->getControlInput(aParameterId, kNone, kNone, kNone);
    if (!swcparam::hasValue(parameter)) {
        return false;
    }
    // A limit the link lacks leaves its output as it is.
    if (swcparam::hasLimit(parameter->getMinValue())) {
        aMin = parameter->getMinValue()->getDouble();
    }
    if (swcparam::hasLimit(parameter->getMaxValue())) {
        aMax = parameter->getMaxValue()->getDouble();
    }
    return true;
}

bool CSWCHelper::getMachineRangeX(double& aMin, double& aMax)
{
    return getControlLinkRange(aMin, aMax, swcparam::kSewMachineRangeX);
}

void CSWCHelper::getElementParameter(PARI::ParameterConstPtr& aParameter, std::int32_t aPatternIdx,
                                     std::int32_t aSegmentIdx, std::int32_t aActionIdx, std::uint16_t aParameterId)
{
    // The result may lack a value or limits, so it has to be checked before use. Passing a pattern
    // index with -1 for segment and action asks at the level of that pattern.
    aParameter = requiredProcessor().getControlInput(aParameterId, aPatternIdx, aSegmentIdx, aActionIdx);
}

void CSWCHelper::setMachineRangeFFX(float aMin, float aMax)
{
    publishRange(swcparam::kSewMachineRangeFFX, aMin, aMax, 1.0f, kRangeFailure);
}

void CSWCHelper::setMachineRangeX(float aMin, float aMax)
{
    publishRange(swcparam::kSewMachineRangeX, aMin, aMax, 1.0f, kRangeFailure);
}

void CSWCHelper::setMachineRangeY(float aMin, float aMax)
{
    publishRange(swcparam::kSewMachineRangeY, aMin, aMax, 1.0f, kRangeFailure);
}

void CSWCHelper::setMaxStepX(float aMin, float aMax)
{
    // Both limits are doubled before publishing: a call with -3 and 3 sends -6 to 6. setMinStepX
    // does the same, while the Y counterparts send their limits unchanged.
    publishRange(swcparam::kSewMaxStepX, aMin, aMax, 2.0f, kStepFailure);
}

void CSWCHelper::setMaxStepY(float aMin, float aMax)
{
    publishRange(swcparam::kSewMaxStepY, aMin, aMax, 1.0f, kStepFailure);
}

void CSWCHelper::setMinStepX(float aMin, float aMax)
{
    publishRange(swcparam::kSewMinStepX, aMin, aMax, 2.0f, kStepFailure);
}

void CSWCHelper::setMinStepY(float aMin, float aMax)
{
    publishRange(swcparam::kSewMinStepY, aMin, aMax, 1.0f, kStepFailure);
}

void CSWCHelper::setControlLinkValue(float aMinMm, float aMaxMm, std::int32_t aMinSteps, std::int32_t aMaxSteps,
                                     std::uint16_t aParameterId)
{
    // Equal step limits would make the divisor below zero. The substitute -1 to 1 gives a span of
    // 2, so a range of -4.5 to 4.5 mm then yields 4.5 mm per step.
    if (aMinSteps == aMaxSteps) {
        g_trace.line(TCSI::kTraceWarning, " invalid Ranges ParamId: " + swcparam::nameOf(aParameterId) +
                                              " MinSteps = " + std::to_string(aMinSteps) +
                                              " MaxSteps = " + std::to_string(aMaxSteps) + "  --> forced to -1, 1");
        aMinSteps = -1;
        aMaxSteps = 1;
    }
    // Millimetres per step: -4.5 to 4.5 mm over -90 to 90 steps is 9 / 180 = 0.05. The absolute
    // value keeps the width positive when one of the two ranges runs backwards.
    const float step = std::fabs((aMaxMm - aMinMm) / static_cast<float>(aMaxSteps - aMinSteps));
    // Value, minimum and maximum are all the same step width, which leaves the link no room for
    // another value.
    const PARI::ParameterPtr parameter = floatParameter(aParameterId, step, step, step);
    if (!requiredProcessor().setControlLinkValue(PARI::ParameterConstPtr(parameter), nullptr, true, true, false,
                                                 swcparam::kTemp)) {
        g_trace.line(TCSI::kTraceWarning, "setControlLinkValue( " + swcparam::nameOf(aParameterId) + kStepFailure);
    }
}

void CSWCHelper::fitParameterToResolution(const PARI::ParameterPtr& aParameter, double aResolution)
{
    // The resolution is a divisor in fitted, so zero must not get past this point.
    TCSI_ASSERT_AT(aResolution > 0.0, 849);
    // The limits are rounded to the same grid as the values; rounding only the values could put
    // one outside its own limit. With a resolution of 0.1, a maximum of 1.26 and a value of 1.26
    // both become 1.3.
    if (swcparam::hasLimits(PARI::ParameterConstPtr(aParameter))) {
        aParameter->setDynamicMinValue(floatVariant(fitted(aParameter->getMinValue()->getDouble(), aResolution)));
        aParameter->setDynamicMaxValue(floatVariant(fitted(aParameter->getMaxValue()->getDouble(), aResolution)));
    }
    for (const std::int32_t layer :
         {PARI::CParameter::eTemporaryLayer, PARI::CParameter::eUserLayer, PARI::CParameter::eDefaultLayer}) {
        // Each layer is rounded on its own, and one without a numeric value is skipped so that
        // rounding does not fill it.
        if (!aParameter->hasNumericValue(layer, false)) {
            continue;
        }
        const PARI::VariantConstPtr value = aParameter->getValue(layer, false);
        const float rounded = fitted(value->getDouble(), aResolution);
        if (layer == PARI::CParameter::eTemporaryLayer) {
            aParameter->setTempValue(rounded);
        } else if (layer == PARI::CParameter::eUserLayer) {
            aParameter->setUserValue(rounded);
        } else {
            // The default is replaced by a new variant that carries over the type of the old one,
            // whereas the other two layers are set from the plain float.
            aParameter->setDefaultValue(
                PARI::VariantPtr(new PARI::CVariant(rounded, static_cast<PARI::CVariant::EType>(value->getType()))));
        }
    }
}

void CSWCHelper::fitParameterToSteps(const PARI::ParameterPtr& aParameter, std::int32_t aSteps)
{
    TCSI_ASSERT_AT(aSteps > 0, 836);
    // aSteps is the number of steps per unit: 10 steps give a resolution of 0.1, so 1.26 becomes
    // 1.3.
    fitParameterToResolution(aParameter, 1.0f / static_cast<float>(aSteps));
}

void CSWCHelper::adjustParameterRangeToAllPatterns(const PARI::ParameterPtr& aParameter)
{
    // All three start from 0, so the resulting range always includes 0 and the resulting value is
    // never negative. If no pattern contributes, the parameter ends with 0 for both limits and for
    // its temporary value.
    float low = 0.0f;
    float highValue = 0.0f;
    float high = 0.0f;
    std::int32_t patterns = kNone;
    std::int32_t segments = kNone;
    std::int32_t actions = kNone;
    getElementCounts(patterns, segments, actions);
    for (std::int32_t i = 0; i < patterns; ++i) {
        PARI::ParameterConstPtr pattern;
        getElementParameter(pattern, i, kNone, kNone, aParameter->getId());
        // A pattern without a value or limits is left out and does not affect the result of the
        // others.
        if (!swcparam::hasValue(pattern) || !swcparam::hasLimits(pattern)) {
            continue;
        }
        float min = pattern->getMinValue()->getFloat();
        float value = swcparam::valueOf(pattern)->getFloat();
        float max = pattern->getMaxValue()->getFloat();
        BTI::roundToStep(min, 0.01f);
        BTI::roundToStep(max, 0.01f);
        BTI::roundToStep(value, 0.001f);
        // The range becomes the union of the pattern ranges and the value the largest one.
        // Patterns with -2 to 3 at 1.5 and -4 to 2 at 2.5 together give -4 to 3 at 2.5.
        low = std::min(low, min);
        highValue = std::max(highValue, value);
        high = std::max(high, max);
    }
    aParameter->setDynamicMinValue(floatVariant(low));
    aParameter->setDynamicMaxValue(floatVariant(high));
    aParameter->setTempValue(highValue);
}

PARI::ParameterPtr CSWCHelper::relative2Abslolut(const PARI::ParameterConstPtr& aAbsolute,
                                                 const PARI::ParameterConstPtr& aRelative, bool aOnlyOwnTemp)
{
    // Adding values of two different parameters would be meaningless, so both names are traced
    // before the assertion.
    if (aAbsolute->getId() != aRelative->getId()) {
        g_trace.line(TCSI::kTraceError, "ParamId missmatch in  relative2Abslolut( " +
                                            swcparam::nameOf(aAbsolute->getId()) + " , " +
                                            swcparam::nameOf(aRelative->getId()) + " ) ");
        TCSI::assertionFailed(__FILE__, 1230);
    }
    // The sum goes into a clone; neither input is changed. If either side has no numeric value to
    // add, the caller gets the clone as it is.
    PARI::ParameterPtr result = aAbsolute->clone();
    if (!aAbsolute->hasNumericValue(swcparam::kTemp, true) || !aRelative->hasNumericValue(swcparam::kTemp, true)) {
        return result;
    }
    float base = 0.0f;
    // With aOnlyOwnTemp the absolute value counts only if its temporary layer is set; otherwise
    // the sum starts from 0. For an absolute value of 2.5 taken from another layer and a relative
    // 1.0, the sum is 1.0 instead of 3.5.
    if (!aOnlyOwnTemp || aAbsolute->hasLayerValue(swcparam::kTemp)) {
        base = swcparam::valueOf(aAbsolute)->getFloat();
    }
    float sum = swcparam::valueOf(aRelative)->getFloat() + base;
    const PARI::VariantConstPtr max = aAbsolute->getMaxValue();
    const PARI::VariantConstPtr min = aAbsolute->getMinValue();
    // The maximum is applied first and the minimum last, so the minimum wins if the two contradict
    // each other. A sum of 3.5 with a maximum of 3.0 is stored as 3.0.
    if (swcparam::hasLimit(max) && max->getFloat() < sum) {
        sum = max->getFloat();
    }
    if (swcparam::hasLimit(min) && min->getFloat() > sum) {
        sum = min->getFloat();
    }
    result->setTempValue(sum);
    return result;
}

float CSWCHelper::getPresserFootPressure(PARI::ParameterConstPtr& aParameter)
{
    const PARI::ParameterConstPtr dedicated =
        requiredProcessor().getControlInput(swcparam::kSewDedicatedPresserFootPressure, kNone, kNone, kNone);
    // The dedicated pressure takes precedence only when its user layer is set; a mere default does
    // not displace the pattern's pressure.
    if (swcparam::hasValue(dedicated) && dedicated->hasLayerValue(PARI::CParameter::eUserLayer)) {
        aParameter = dedicated;
        return swcparam::valueOf(dedicated)->getFloat();
    }
    const PARI::ParameterConstPtr pattern =
        requiredProcessor().getControlInput(swcparam::kSewPresserFootPressure, kNone, kNone, kNone);
    if (swcparam::hasValue(pattern)) {
        aParameter = pattern;
        return swcparam::valueOf(pattern)->getFloat();
    }
    // Neither source had a value: the fixed pressure is returned and aParameter keeps what the
    // caller passed in.
    return 0.5f;
}

bool CSWCHelper::isScalingRestrictionIgnored()
{
    return publishedFlag(swcparam::kSewIgnoreScalingRestriction);
}

bool CSWCHelper::isScaleXTemporary()
{
    const PARI::ParameterConstPtr scale =
        requiredProcessor().getControlInput(swcparam::kSewScaleX, kNone, kNone, kNone);
    return swcparam::hasValue(scale) && scale->hasLayerValue(swcparam::kTemp);
}

bool CSWCHelper::isLmsPresserFootRecommended()
{
    const PARI::ParameterConstPtr lmsName =
        PARI::CMsgPARParameterChanged::getParameter(swcparam::kSewPresserFootLmsName);
    const std::string foot =
        swcparam::hasValue(lmsName) ? swcparam::textOf(lmsName) : std::string(kStandardLmsPresserFoot);
    // The recommendation is a control input and the alternatives are a state output, hence the two
    // different getters. A match in either text is enough.
    const std::string recommended = swcparam::textOf(
        requiredProcessor().getControlInput(swcparam::kKvdPresserFootRecommendation, kNone, kNone, kNone));
    const std::string alternatives = swcparam::textOf(
        requiredProcessor().getStateOutput(swcparam::kKvdPresserFootAlternatives, kNone, kNone, kNone));
    return contains(foot, recommended) || contains(foot, alternatives);
}

bool CSWCHelper::isNotFamilyPresserFoot()
{
    const PARI::ParameterConstPtr name = PARI::CMsgPARParameterChanged::getParameter(swcparam::kKvdPresserFootName);
    // With no published name the answer is false, so false does not prove that a FAMILY foot is
    // mounted.
    return swcparam::hasValue(name) && !contains("FAMILY", swcparam::textOf(name));
}

std::int32_t CSWCHelper::roundToLong(double aValue)
{
    // The cast cuts towards zero, so half is added away from zero first: 2.5 gives 3 and -2.5
    // gives -3. The result must fit 32 bits.
    return static_cast<std::int32_t>(aValue >= 0.0 ? aValue + 0.5 : aValue - 0.5);
}

double CSWCHelper::hypotenuse(double aX, double aY)
{
    return std::sqrt(aX * aX + aY * aY);
}

void CSWCHelper::mapRange(float aFromMin, float aFromMax, float aToMin, float aToMax, float& aValue)
{
    // An empty source range would divide by zero; the value is then left unmapped and only a
    // warning is traced.
    if (aFromMax == aFromMin) {
        g_trace.line(TCSI::kTraceWarning, "CSWCHelper::mapRange() empty source range " + traceNumber(aFromMin) +
                                              " --> value " + traceNumber(aValue) + " not mapped");
        return;
    }
    // Linear and not limited to the target: from 0..10 to 20..40, the value 5 becomes 30 and 12
    // becomes 44.
    aValue = aToMin + (aValue - aFromMin) * (aToMax - aToMin) / (aFromMax - aFromMin);
}

void CSWCHelper::mapVariantRange(const PARI::VariantConstPtr& aFromMin, const PARI::VariantConstPtr& aFromMax,
                                 const PARI::VariantConstPtr& aToMin, const PARI::VariantConstPtr& aToMax,
                                 float& aValue)
{
    // One missing limit is enough to leave the value unmapped, without a trace.
    if (aFromMin.isNull() || aFromMax.isNull() || aToMin.isNull() || aToMax.isNull()) {
        return;
    }
    float fromMin = 0.0f;
    float fromMax = 0.0f;
    float toMin = 0.0f;
    float toMax = 0.0f;
    swcparam::variantRange(aFromMin, aFromMax, fromMin, fromMax);
    swcparam::variantRange(aToMin, aToMax, toMin, toMax);
    mapRange(fromMin, fromMax, toMin, toMax, aValue);
}

void CSWCHelper::mapParameterRange(const PARI::ParameterConstPtr& aFrom, const PARI::ParameterConstPtr& aTo,
                                   float& aValue)
{
    if (aFrom.isNull() || aTo.isNull()) {
        return;
    }
    mapVariantRange(aFrom->getMinValue(), aFrom->getMaxValue(), aTo->getMinValue(), aTo->getMaxValue(), aValue);
}

std::size_t CSWCHelper::readToken(std::size_t aPosition, char aSeparator, const std::string& aSource,
                                  std::string& aToken)
{
    // A missing separator makes find return npos, which min turns into the end of the source. From
    // position 0 of "3A,5" the token is "3A" and the result 2; from position 3 it is "5" and the
    // result 4.
    const std::size_t end = std::min(aSource.find(aSeparator, aPosition), aSource.size());
    if (aPosition < end) {
        // The text is appended, so the caller has to pass an empty token to get just this one.
        aToken.append(aSource, aPosition, end - aPosition);
    }
    return end;
}

bool CSWCHelper::contains(const std::string& aNeedle, const std::string& aText)
{
    // A case-sensitive substring search and not a comparison of whole tokens.
    return aText.find(aNeedle) != std::string::npos;
}

void CSWCHelper::selectTokensContaining(const std::string& aNeedle, const std::string& aList, std::string& aResult)
{
    // From "3A,3B,5A" the needle "3" keeps "3A,3B". No match gives an empty result.
    aResult = joinedTokens(aList, [&](const std::string& token) { return contains(aNeedle, token); });
}

bool CSWCHelper::removeTokensContaining(const std::string& aNeedle, const std::string& aList, std::string& aResult)
{
    std::size_t kept = 0;
    aResult = joinedTokens(
        aList, [&](const std::string& token) { return !contains(aNeedle, token); }, &kept);
    // The count decides, because a single kept empty token also leaves the result empty.
    if (kept > 0) {
        return true;
    }
    // When every token would go, the last one is kept and false tells the caller so: removing "3"
    // from "3A,3B" gives "3B". The list is read again after aResult was written, so the two must
    // not be the same string.
    const std::vector<std::string> tokens = tokensOf(aList);
    aResult = tokens.empty() ? std::string() : tokens.back();
    return false;
}

void CSWCHelper::selectTokensContainedIn(const std::string& aList, const std::string& aText, std::string& aResult)
{
    // The search runs the other way round than in selectTokensContaining: here each token is
    // looked for in the text.
    aResult = joinedTokens(aList, [&](const std::string& token) { return contains(token, aText); });
}

void CSWCHelper::selectParameterTokens(std::string& aResult, const PARI::ParameterConstPtr& aParameter,
                                       const std::string& aText)
{
    if (aParameter.isNull()) {
        // A null parameter leaves aResult as the caller passed it and does not clear it.
        return;
    }
    selectTokensContainedIn(swcparam::textOf(aParameter), aText, aResult);
}

void CSWCHelper::selectParameterTokensWithFallback(std::string& aResult, const PARI::ParameterConstPtr& aParameter,
                                                   const std::string& aText, const std::string& aFallback,
                                                   const std::string& aReplacement, bool aUseReplacement)
{
    selectParameterTokens(aResult, aParameter, aText);
    // The replacement wins over any tokens found, even if it is empty itself. The fallback applies
    // only to an empty result, so with a null parameter the caller's earlier content in aResult
    // would hold it back.
    if (aUseReplacement) {
        aResult = aReplacement;
    } else if (aResult.empty()) {
        aResult = aFallback;
    }
}

} // namespace SWC
