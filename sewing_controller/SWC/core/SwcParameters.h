#pragma once
// Package-internal: the parameter ids the sewing controller reads and writes, and the small reads
// it makes of a parameter. "The value" of a parameter is its TEMP layer with fall-through.
// Nothing outside sewing_controller/SWC includes it.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <cstdint>
#include <string>

namespace SWC::swcparam {

// Dictionary ids.
constexpr std::uint16_t kSewThreadTension = 14;                   // SEW_THREAD_TENSION
constexpr std::uint16_t kSewThreadTensionOffset = 15;             // SEW_THREAD_TENSION_OFFSET
constexpr std::uint16_t kKvdPresserFootPressure = 160;            // KVD_PRESSER_FOOT_PRESSURE
constexpr std::uint16_t kSewMaxStepX = 163;                       // SEW_MAX_STEP_X
constexpr std::uint16_t kSewMaxStepY = 164;                       // SEW_MAX_STEP_Y
constexpr std::uint16_t kSewMachineRangeX = 196;                  // SEW_MACHINE_RANGE_X
constexpr std::uint16_t kSewMinStepX = 199;                       // SEW_MIN_STEP_X
constexpr std::uint16_t kSewMinStepY = 200;                       // SEW_MIN_STEP_Y
constexpr std::uint16_t kSewScaleX = 215;                         // SEW_SCALE_X
constexpr std::uint16_t kKvdPresserFootRecommendation = 217;      // KVD_PRESSER_FOOT_RECOMMENDATION
constexpr std::uint16_t kKvdPresserFootAlternatives = 218;        // KVD_PRESSER_FOOT_ALTERNATIVES
constexpr std::uint16_t kSewMachineRangeY = 294;                  // SEW_MACHINE_RANGE_Y
constexpr std::uint16_t kKvdThreadTension = 300;                  // KVD_THREAD_TENSION
constexpr std::uint16_t kSewPresserFootPressure = 316;            // SEW_PRESSER_FOOT_PRESSURE
constexpr std::uint16_t kSewMachineRangeFFX = 339;                // SEW_MACHINE_RANGE_FFX
constexpr std::uint16_t kKvdPresserFootName = 350;                // KVD_PRESSER_FOOT_NAME
constexpr std::uint16_t kSewPresserFootLmsName = 361;             // SEW_PRESSER_FOOT_LMS_NAME
constexpr std::uint16_t kSewDedicatedPresserFootPressure = 519;   // SEW_DEDICATED_PRESSER_FOOT_PRESSURE
constexpr std::uint16_t kSewIgnoreScalingRestriction = 570;       // SEW_IGNORE_SCALING_RESTRICTION
constexpr std::uint16_t kSewCombinationThreadTensionOffset = 581; // SEW_COMBINATION_THREAD_TENSION_OFFSET

constexpr std::int32_t kTemp = PARI::CParameter::eTemporaryLayer;

// The dictionary name of the id (its number when the dictionary lacks it).
inline std::string nameOf(std::uint16_t id)
{
    const char* name = PARI::CParamInfo::getName(static_cast<std::int16_t>(id));
    return name != nullptr && *name != '\0' ? name : std::to_string(id);
}

inline bool hasValue(const PARI::ParameterConstPtr& parameter)
{
    return PARI::CParameter::hasValue(parameter, kTemp, true);
}

// The value of a parameter that has one.
inline PARI::VariantConstPtr valueOf(const PARI::ParameterConstPtr& parameter)
{
    return parameter->getValue(kTemp, true);
}

// The value as a number; 0 without a value or for one that is not a number.
inline float numberOf(const PARI::ParameterConstPtr& parameter)
{
    return hasValue(parameter) && valueOf(parameter)->isScalar() ? valueOf(parameter)->getFloat() : 0.0f;
}

// The value as a text; empty without a value or for another type.
inline std::string textOf(const PARI::ParameterConstPtr& parameter)
{
    return hasValue(parameter) && valueOf(parameter)->isString() ? valueOf(parameter)->getString() : std::string();
}

// A limit (run-time first) that holds a number.
// The last published value of the id as a number; the fallback when none was published.
inline float publishedNumber(std::uint16_t id, float fallback)
{
    const PARI::ParameterConstPtr published = PARI::CMsgPARParameterChanged::getParameter(id);
    return hasValue(published) && valueOf(published)->isScalar() ? valueOf(published)->getFloat() : fallback;
}

inline bool hasLimit(const PARI::VariantConstPtr& limit)
{
    return !limit.isNull() && limit->isScalar();
}

// The range a pair of limits gives: numbers when the first is a long or a float (a second that is
// no number reads 0), else 0 to 1.
inline void variantRange(const PARI::VariantConstPtr& min, const PARI::VariantConstPtr& max, float& from, float& to)
{
    if (min->isNumeric()) {
        from = min->getFloat();
        to = max->isScalar() ? max->getFloat() : 0.0f;
        return;
    }
    from = 0.0f;
    to = 1.0f;
}

inline bool hasLimits(const PARI::ParameterConstPtr& parameter)
{
    return !parameter.isNull() && hasLimit(parameter->getMinValue()) && hasLimit(parameter->getMaxValue());
}

} // namespace SWC::swcparam
