#pragma once
// Package-internal: the parameter ids the condition checks read and write, and the reads of a
// parameter's last published value (the last changed message of its id, TEMP layer with
// fall-through). A parameter "has a value" only when that read finds a non-empty variant. Nothing
// outside machine/CCV includes it.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace CCV::ccvparam {

// Dictionary ids.
constexpr std::uint16_t kFeedDogIsUp = 55;                       // KVD_FEED_DOG_IS_UP
constexpr std::uint16_t kPresserFootIsUp = 54;                   // KVD_PRESSER_FOOT_IS_UP
constexpr std::uint16_t kZrlPresserFootInstalled = 248;          // ZRL_PRESSER_FOOT_INSTALLED
constexpr std::uint16_t kUpperFeedIsActivated = 325;             // KVD_UPPER_FEED_IS_ACTIVATED
constexpr std::uint16_t kThreadlessStitching = 440;              // KVD_THREADLESS_STITCHING
constexpr std::uint16_t kPresserFootName = 350;                  // KVD_PRESSER_FOOT_NAME
constexpr std::uint16_t kNeedleName = 534;                       // KVD_NEEDLE_NAME
constexpr std::uint16_t kStitchPlateName = 525;                  // KVD_STITCH_PLATE_NAME
constexpr std::uint16_t kStitchPlateAvailableNames = 211;        // KVD_STITCH_PLATE_AVAILABLE_NAMES
constexpr std::uint16_t kEbyUseCuttingTool = 495;                // EBY_USE_CUTTING_TOOL
constexpr std::uint16_t kEbyLayerMode = 567;                     // EBY_LAYER_MODE
constexpr std::uint16_t kStitchPlateWidthRange = 349;            // KVD_STITCH_PLATE_WIDTH_RANGE
constexpr std::uint16_t kPresserFootWidthRange = 359;            // KVD_PRESSER_FOOT_WIDTH_RANGE
constexpr std::uint16_t kNeedleWidthRange = 330;                 // KVD_NEEDLE_WIDTH_RANGE
constexpr std::uint16_t kPresserFootWidthBarrier = 514;          // KVD_PRESSER_FOOT_WIDTH_BARRIER
constexpr std::uint16_t kAllowedNeedlePenetrationRange = 360;    // KVD_ALLOWED_NEEDLE_PENETRATION_RANGE
constexpr std::uint16_t kAllowedNeedleBarRange = 373;            // KVD_ALLOWED_NEEDLE_BAR_RANGE
constexpr std::uint16_t kNeedleBarBarrier = 515;                 // KVD_NEEDLE_BAR_BARRIER
constexpr std::uint16_t kSewFeedDogMonitorIsOn = 91;             // SEW_FEED_DOG_MONITOR_IS_ON
constexpr std::uint16_t kSewPresserFootPositionMonitorIsOn = 92; // SEW_PRESSER_FOOT_POSITION_MONITOR_IS_ON

// A parameter of the id whose DEFAULT layer holds the value (no limits), as the checks send it.
template <class Value>
PARI::ParameterPtr withValue(std::uint16_t id, const Value& value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

// A parameter of the id without a value.
inline PARI::ParameterPtr withoutValue(std::uint16_t id)
{
    return PARI::ParameterPtr(new PARI::CParameter(id));
}

// The value of the parameter (TEMP with fall-through); null when it has none or is empty.
inline PARI::VariantConstPtr effectiveValue(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.get() == nullptr) {
        return PARI::VariantConstPtr();
    }
    PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.get() == nullptr || value->isNull()) {
        return PARI::VariantConstPtr();
    }
    return value;
}

// The last published value of the id; null when none was published or it is empty.
inline PARI::VariantConstPtr lastValue(std::uint16_t id)
{
    return effectiveValue(PARI::CMsgPARParameterChanged::getParameter(id));
}

// The value a parameter message carries; null when it has none.
inline PARI::VariantConstPtr valueOf(const PARI::CMsgPARParameterChanged& message)
{
    return effectiveValue(message.getParameter());
}

// True and the value when the last published value is a string.
inline bool lastString(std::uint16_t id, std::string& text)
{
    PARI::VariantConstPtr value = lastValue(id);
    if (value.get() == nullptr || !value->isString()) {
        return false;
    }
    text = value->getString();
    return true;
}

// The last published value is the string.
inline bool lastStringIs(std::uint16_t id, const char* expected)
{
    std::string text;
    return lastString(id, text) && text == expected;
}

// True and the value when the last published value is a boolean, long or float.
inline bool lastBool(std::uint16_t id, bool& flag)
{
    PARI::VariantConstPtr value = lastValue(id);
    if (value.get() == nullptr || !value->isScalar()) {
        return false;
    }
    flag = value->getBool();
    return true;
}

inline bool lastLong(std::uint16_t id, std::int32_t& number)
{
    PARI::VariantConstPtr value = lastValue(id);
    if (value.get() == nullptr || !value->isScalar()) {
        return false;
    }
    number = value->getLong();
    return true;
}

inline bool lastDoubleVector(std::uint16_t id, std::vector<double>& values)
{
    PARI::VariantConstPtr value = lastValue(id);
    if (value.get() == nullptr || !value->isDoubleVector()) {
        return false;
    }
    values = value->getDoubleVector();
    return true;
}

} // namespace CCV::ccvparam
