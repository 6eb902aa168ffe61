#include "stitch_processor/USP/elements/WalkBounds.h"

#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"

#include <cmath>
#include <sstream>

namespace USP::walkbounds {

namespace {

constexpr std::int32_t kLayers[] = {PARI::CParameter::eDefaultLayer, PARI::CParameter::eUserLayer,
                                    PARI::CParameter::eTemporaryLayer};

std::uint16_t repeatCountIdOf(const AElement& element)
{
    switch (element.getType()) {
    case AElement::eCombination:
        return ParamId::SEW_COMBINATION_REPEAT_COUNT;
    case AElement::ePattern:
        return ParamId::SEW_PATTERN_REPEAT_COUNT;
    case AElement::eSegment:
        return ParamId::SEW_SEGMENT_REPEAT_COUNT;
    default:
        return 0;
    }
}

std::string numberText(double value)
{
    std::ostringstream text;
    text.precision(15);
    text << value;
    return text.str();
}

std::string faultText(const AElement& element, const std::string& what, double value, const std::string& problem)
{
    std::string path;
    element.getTitlePath(path);
    return (path.empty() ? std::string("(untitled)") : path) + ": " + what + " " + numberText(value) + " " + problem;
}

const char* nameOf(std::uint16_t id)
{
    return PARI::CParamInfo::getName(static_cast<std::int16_t>(id));
}

// The first of the count's layer values that no walk can use, as the fault.
bool findUnusableCount(const AElement& element, std::string& fault)
{
    const std::uint16_t id = repeatCountIdOf(element);
    const PARI::ParameterPtr count = id == 0 ? PARI::ParameterPtr() : element.getProperty(id);
    if (count.isNull()) {
        return false;
    }
    for (std::int32_t layer : kLayers) {
        const PARI::VariantConstPtr value =
            count->hasLayerValue(layer) ? count->getValue(layer, false) : PARI::VariantConstPtr();
        if (value.isNull() || !value->isScalar()) {
            continue;
        }
        fault = checkRepeatCount(element, id, value->getDouble());
        if (!fault.empty()) {
            return true;
        }
    }
    return false;
}

// The first step of the action (index in its segment) that is no number or longer than
// kMaxActionStep, as the fault; the action is named by its segment and its index.
bool findUnusableStep(const AElement& segment, std::int32_t index, const AElement& action, std::string& fault)
{
    const struct {
        const char* name;
        double value;
    } steps[] = {{"the step X", action.getX()}, {"the step Y", action.getY()}, {"the feed FFX", action.getFFX()}};
    for (const auto& step : steps) {
        if (!(std::fabs(step.value) <= kMaxActionStep)) {
            fault = faultText(segment, "action " + std::to_string(index) + ": " + step.name, step.value,
                              "is beyond " + numberText(kMaxActionStep) + " mm or no number");
            return true;
        }
    }
    return false;
}

// The first repeat count or action step below the element that no walk can use, in pre-order.
bool findUnusable(const AElement& element, std::string& fault)
{
    if (findUnusableCount(element, fault)) {
        return true;
    }
    for (std::int32_t index = 0; index < element.getChildCount(); ++index) {
        const ElementPtr child = element.getChild(index);
        if (child.isNull()) {
            continue;
        }
        if (child->getType() == AElement::eAction ? findUnusableStep(element, index, *child, fault)
                                                  : findUnusable(*child, fault)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isRepeatCountId(std::int32_t id)
{
    return id == ParamId::SEW_COMBINATION_REPEAT_COUNT || id == ParamId::SEW_PATTERN_REPEAT_COUNT ||
           id == ParamId::SEW_SEGMENT_REPEAT_COUNT;
}

std::string findUnusableValue(const AElement& root)
{
    std::string fault;
    findUnusable(root, fault);
    return fault;
}

std::string checkRepeatCount(const AElement& element, std::int32_t id, double count)
{
    const char* name = nameOf(static_cast<std::uint16_t>(id));
    if (!(count >= 0.0)) {
        return faultText(element, name, count, "is negative");
    }
    if (count > kMaxRepeatCount) {
        return faultText(element, name, count, "is above " + std::to_string(kMaxRepeatCount));
    }
    const double stitches = count * element.getChildCount();
    if (id == ParamId::SEW_SEGMENT_REPEAT_COUNT && element.getType() == AElement::eSegment &&
        stitches > kMaxSnapshotStitches) {
        return faultText(element, name, count,
                         "makes more than " + std::to_string(kMaxSnapshotStitches) + " stitches of its actions");
    }
    return {};
}

std::int32_t clampedInt(double value, std::int32_t min, std::int32_t max)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(min)) {
        return min;
    }
    if (value >= static_cast<double>(max)) {
        return max;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace USP::walkbounds
