/*
 * Turns one parameter into what a screen control shows, and a control's input into a change
 * request. onParameterChanged stores the delivered parameter, marks the text stale and notifies
 * the observers; the getters, state checks and text formatting then work on that stored parameter.
 * The text is formatted only when asked for and kept until the next change. setValue goes the
 * other way: it limits the request and sends it through the owner, leaving the stored parameter
 * alone. Many rules branch on the parameter id, and some read a second parameter's last value.
 */
#include "ui/UICI/CUIParamAdapter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIParameters.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace UICI {

namespace {

using PARI::CParameter;
using PARI::CVariant;
using PARI::VariantConstPtr;

// Parameter ids with display rules of their own.
enum : std::uint16_t {
    kBalanceX = 12,
    kBalanceY = 13,
    kThreadTension = 14,
    kThreadTensionOffset = 15,
    kEbyThreadTensionOffset = 16,
    kCombinationRepeatCount = 22,
    kPatternRepeatCount = 23,
    kCombinationRepeatRemainder = 25,
    kPatternRepeatRemainder = 26,
    kPresserFootIsUp = 54,
    kStitchBeep = 85,
    kFunctionBeep = 86,
    kUpperThreadBeep = 87,
    kLowerThreadMonitorIsOn = 89,
    kPresserFootBeep = 93,
    kBobbinWinderBeep = 94,
    kDesignFinishedBeep = 95,
    kThreaderBeep = 96,
    kFabricTooFastBeep = 101,
    kFeedDogBeep = 110,
    kLmsLength = 117,
    kLmsIsActive = 122,
    kCuttingSpaceWidth = 128,
    kEbyThreadTension = 131,
    kPresserFootPressure = 160,
    kCuttingSpaceLength = 167,
    kSrcValue = 175,
    kSkipStitchesCount = 213,
    kOffsetX = 214,
    kScaleX = 215,
    kScaleY = 216,
    kPresserFootRecommendation = 217,
    kKvdThreadTension = 300,
    kTaperingLength = 304,
    kPresserFootPosition = 313,
    kMmCounterIsActive = 314,
    kSewPresserFootPressure = 316,
    kPatternOverallLength = 327,
    kPatternOrientationAngle = 334,
    kLowerBobbinFillLevel = 337,
    kCombinationOrientationAngle = 338,
    kPresserFootName = 350,
    kChangePatternOffsetX = 382,
    kChangePatternOffsetY = 383,
    kCutOnTrimFunction = 393,
    kDarningLength = 395,
    kChangePatternOffsetBalanceX = 404,
    kChangePatternOffsetBalanceY = 405,
    kThreadlessStitching = 440,
    kEbyTimePowerOn = 450,
    kEbyTimeStandby = 451,
    kEbyTimeWorking = 452,
    kTimePowerOn = 468,
    kTimeStandby = 469,
    kTimeWorking = 470,
    kTimeSewing = 471,
    kTimeEmbroidery = 472,
    kTimeZrl = 473,
    kPfpSensorResolution = 500,
    kAutoTieOn = 512,
    kStitchPlateName = 525,
    kNeedleName = 534,
    kCombinationOverallLength = 552,
};

template <class... Ids>
bool upaIsOneOf(std::uint16_t id, Ids... ids)
{
    return ((id == ids) || ...);
}

bool upaIsOrientationAngle(std::uint16_t id)
{
    return upaIsOneOf(id, kPatternOrientationAngle, kCombinationOrientationAngle);
}

bool upaIsEmpty(const VariantConstPtr& value)
{
    return value.isNull() || value->isNull();
}

bool upaIsNumeric(const VariantConstPtr& value)
{
    return !value.isNull() && value->isScalar();
}

// Equal within 0.0001.
bool upaNearlyEqual(double a, double b)
{
    // The scaled difference is cut: 1.00005 against 1 gives 0.5, cut to 0, so equal; 1.0002 gives
    // 2, so different.
    return std::trunc(std::fabs(a - b) * 10000.0) == 0.0;
}

// trunc of a number as an int, held to the int's range (NaN gives 0).
int upaTruncToInt(double value)
{
    // Casting NaN or a number outside the int range is undefined in C++, so these cases are
    // settled before the cast.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Rounds to a multiple of the step, halves away from zero.
double upaRoundToStep(double value, double step)
{
    const double half = step / 2.0;
    // With step 0.5, 2.3 becomes 2.55 / 0.5 = 5.1, cut to 5 steps, giving 2.5; -2.3 gives -2.5.
    // The step must not be 0.
    return step * std::trunc((value >= 0.0 ? value + half : value - half) / step);
}

VariantConstPtr upaEffective(const PARI::ParameterConstPtr& parameter)
{
    return parameter.isNull() ? VariantConstPtr() : parameter->getValue(CParameter::eTemporaryLayer, true);
}

// The last delivered boolean of a parameter; none while it has no value (or one that is not a
// number).
std::optional<bool> upaLastBool(std::uint16_t id)
{
    // Reads a parameter other than the adapter's own, so one control's state can depend on another
    // setting. The empty result leaves each caller to choose what an unknown value means.
    const VariantConstPtr value = upaEffective(CUIParameters::getLastParameter(id));
    if (!upaIsNumeric(value)) {
        return std::nullopt;
    }
    return value->getBool();
}

// Thread tensions are shown in steps of 0.025 (0.25 on the tenfold scale).
void upaFormatThreadTension(char* buffer, std::size_t size, double value)
{
    // Half a display step is added before the cut: 0.33 gives 3.3 + 0.125 = 3.425, cut to 13 steps
    // of 0.25, shown as 3.25; 0.31 falls to 12 steps and shows 3.0.
    double tension = value * 10.0;
    tension += tension >= 0.0 ? 0.125 : -0.125;
    tension = std::trunc(tension / 0.25) * 0.25;
    const bool oneDecimal = upaTruncToInt(tension * 100.0) % 10 == 0;
    std::snprintf(buffer, size, oneDecimal ? "%.1f" : "%.2f", tension);
}

// Branches that print nothing rely on formatText having emptied the buffer first. The adapter is
// passed in because some rules need its maximum or its selected state.
void upaFormatLong(char* buffer, std::size_t size, std::uint16_t id, std::int32_t value, CUIParamAdapter& adapter)
{
    switch (id) {
    case kChangePatternOffsetX:
    case kChangePatternOffsetY:
    case kChangePatternOffsetBalanceX:
    case kChangePatternOffsetBalanceY:
        std::snprintf(buffer, size, "%.1f", static_cast<double>(value) / 1000.0);
        return;
    case kSkipStitchesCount:
        if (adapter.getMaximum() > 1.0f) {
            std::snprintf(buffer, size, "%d", static_cast<int>(value));
        }
        return;
    case kCombinationRepeatCount:
    case kPatternRepeatCount:
        // A count of 0 shows an x only while isSelected finds it different from the default: with
        // default 1 it shows x, with default 0 it stays blank.
        if (value > 0) {
            std::snprintf(buffer, size, "%d", static_cast<int>(value));
        } else if (adapter.isSelected()) {
            std::snprintf(buffer, size, "x");
        }
        return;
    case kLowerBobbinFillLevel:
        if (value <= 8) {
            std::snprintf(buffer, size, "<8");
        } else {
            std::snprintf(buffer, size, "%d", static_cast<int>(value));
        }
        return;
    case kEbyTimePowerOn:
    case kEbyTimeStandby:
    case kEbyTimeWorking:
    case kTimePowerOn:
    case kTimeStandby:
    case kTimeWorking:
    case kTimeSewing:
    case kTimeEmbroidery:
    case kTimeZrl:
        std::snprintf(buffer, size, "%d:%d", static_cast<int>(value / 60), static_cast<int>(value % 60));
        return;
    default:
        std::snprintf(buffer, size, "%d", static_cast<int>(value));
        return;
    }
}

void upaFormatFloat(char* buffer, std::size_t size, std::uint16_t id, double value)
{
    switch (id) {
    case kLmsLength:
    case kCuttingSpaceLength:
    case kDarningLength:
        std::snprintf(buffer, size, "%.1f", upaRoundToStep(value, 0.5));
        return;
    case kTaperingLength:
        std::snprintf(buffer, size, "%d", upaTruncToInt(value));
        return;
    case kBalanceX:
    case kBalanceY:
    case kSewPresserFootPressure: {
        double percent = value * 100.0;
        // Rounds to a whole percent, halves away from zero: -0.125 gives -12.5, then -13.
        percent += percent >= 0.0 ? 0.5 : -0.5;
        std::snprintf(buffer, size, "%d", upaTruncToInt(percent));
        return;
    }
    case kThreadTension:
    case kThreadTensionOffset:
    case kEbyThreadTensionOffset:
    case kEbyThreadTension:
        upaFormatThreadTension(buffer, size, value);
        return;
    case kCuttingSpaceWidth:
    case kPatternOverallLength:
    case kCombinationOverallLength:
        std::snprintf(buffer, size, "%.1f", value);
        return;
    case kPatternOrientationAngle:
    case kCombinationOrientationAngle: {
        // Turns the angle by half a circle and takes one full turn off from 360 up: -90 shows
        // 90.0, and 180 shows 0.0 rather than 360.0.
        double angle = value + 180.0;
        if (angle >= 360.0) {
            angle -= 360.0;
        }
        std::snprintf(buffer, size, "%.1f", angle);
        return;
    }
    case kSrcValue:
        if (std::trunc(value) == value) {
            std::snprintf(buffer, size, "%d", upaTruncToInt(value));
        } else {
            std::snprintf(buffer, size, "%.2f", value);
        }
        return;
    case kKvdThreadTension:
        std::snprintf(buffer, size, "%.4f", value);
        return;
    case kPfpSensorResolution:
        std::snprintf(buffer, size, "%.3f", value);
        return;
    default:
        std::snprintf(buffer, size, "%.2f", value);
        return;
    }
}

} // namespace

CUIParamAdapter::CUIParamAdapter(std::uint16_t parameterId) : m_parameterId(parameterId) {}

CUIParamAdapter::~CUIParamAdapter()
{
    if (m_textProvider != nullptr) {
        // The provider is reference counted and may outlive this adapter in other hands, so it is
        // detached before the adapter drops its own reference.
        m_textProvider->detach();
        m_textProvider->release();
        m_textProvider = nullptr;
    }
    if (CUIParameters* owner = getOwner(); owner != nullptr) {
        owner->removeParamAdapter(this);
    }
}

// The parameter is stored and the text marked stale before the observers are told, so one that
// reads back at once gets the new state.
void CUIParamAdapter::onParameterChanged(const PARI::ParameterConstPtr& parameter)
{
    m_parameter = parameter;
    if (m_textProvider != nullptr) {
        m_textProvider->setDirty();
    }
    notifyObservers();
}

// Makes the provider at the first request and returns the same one afterwards. The adapter holds
// one reference; none is taken for the caller, who needs its own to keep the provider beyond the
// adapter's life.
UIF::IUIFTextProvider* CUIParamAdapter::getTextProvider()
{
    if (m_textProvider == nullptr) {
        m_textProvider = new CValueTextProvider(this);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

float CUIParamAdapter::getValue()
{
    const VariantConstPtr value = upaEffective(m_parameter);
    return upaIsNumeric(value) ? value->getFloat() : 0.0f;
}

float CUIParamAdapter::getDefaultValue()
{
    const VariantConstPtr value =
        m_parameter.isNull() ? VariantConstPtr() : m_parameter->getValue(CParameter::eDefaultLayer, false);
    return upaIsNumeric(value) ? value->getFloat() : 0.0f;
}

// Sources in order: the fixed 1.0 for kScaleY, the parameter's own limit, the last element of a
// vector value, then 1.0. A vector {0.5, 1, 2} without limits gives 2 here and 0.5 in getMinimum,
// which relies on ascending order.
float CUIParamAdapter::getMaximum()
{
    if (m_parameterId == kScaleY) {
        return 1.0f;
    }
    if (m_parameter.isNull()) {
        return 1.0f;
    }
    if (!m_parameter->isMaxValueNull()) {
        const VariantConstPtr maximum = m_parameter->getMaxValue();
        return upaIsNumeric(maximum) ? maximum->getFloat() : 1.0f;
    }
    const VariantConstPtr value = upaEffective(m_parameter);
    if (!value.isNull() && value->isDoubleVector() && !value->getDoubleVector().empty()) {
        return static_cast<float>(value->getDoubleVector().back());
    }
    return 1.0f;
}

float CUIParamAdapter::getMinimum()
{
    if (m_parameterId == kScaleX || m_parameterId == kScaleY) {
        return 0.0f;
    }
    if (m_parameter.isNull()) {
        return 0.0f;
    }
    if (!m_parameter->isMinValueNull()) {
        const VariantConstPtr minimum = m_parameter->getMinValue();
        return upaIsNumeric(minimum) ? minimum->getFloat() : 0.0f;
    }
    const VariantConstPtr value = upaEffective(m_parameter);
    if (!value.isNull() && value->isDoubleVector() && !value->getDoubleVector().empty()) {
        return static_cast<float>(value->getDoubleVector().front());
    }
    return 0.0f;
}

// Limits, rounds and converts a request, then sends it; without an owner it is dropped. getValue
// keeps answering the old value until onParameterChanged delivers a new parameter.
void CUIParamAdapter::setValue(float value)
{
    CUIParameters* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    double requested = value;
    // Only limits that the parameter really has may clamp: getMaximum answers 1.0 when there is
    // none, which would cut a request of 5 to 1.
    const bool hasMaximum = !m_parameter.isNull() && !m_parameter->isMaxValueNull();
    const bool hasMinimum = !m_parameter.isNull() && !m_parameter->isMinValueNull();
    if (hasMaximum && getMaximum() < requested) {
        // Angles wrap instead of stopping at the limit: with limits -180 and 180, 190 becomes -180
        // + 190 - 180 = -170. With a single limit there is no range to wrap into, so the angle is
        // clamped.
        if (upaIsOrientationAngle(m_parameterId)) {
            requested = hasMinimum ? getMinimum() + requested - getMaximum() : getMaximum();
        } else {
            requested = getMaximum();
        }
    }
    if (hasMinimum && getMinimum() > requested) {
        if (upaIsOrientationAngle(m_parameterId)) {
            requested = hasMaximum ? getMaximum() + requested - getMinimum() : getMinimum();
        } else {
            requested = getMinimum();
        }
    }
    if (m_parameterId == kOffsetX) {
        requested = upaRoundToStep(requested, 0.2);
    }
    // Before the first delivery the type comes from CParamInfo, so a control can already send. It
    // picks the form sent: a boolean is true above 0, a whole number is cut (2.9 sends 2),
    // anything else goes as a float.
    const std::int32_t type = !m_parameter.isNull()
                                  ? m_parameter->getType()
                                  : PARI::CParamInfo::getType(static_cast<std::int16_t>(m_parameterId));
    switch (type) {
    case CVariant::eBool:
        owner->send(m_parameterId, requested > 0.0);
        break;
    case CVariant::eLong:
        owner->send(m_parameterId, static_cast<std::int32_t>(upaTruncToInt(requested)));
        break;
    default:
        owner->send(m_parameterId, static_cast<float>(requested));
        break;
    }
}

bool CUIParamAdapter::isVisible()
{
    if (m_parameterId == kPresserFootIsUp) {
        return true;
    }
    if (upaIsEmpty(upaEffective(m_parameter))) {
        return false;
    }
    if (m_parameterId == kCutOnTrimFunction) {
        // An unknown kAutoTieOn counts as on, so the control is hidden only after an explicit
        // false.
        return upaLastBool(kAutoTieOn).value_or(true);
    }
    return true;
}

bool CUIParamAdapter::isActive()
{
    const VariantConstPtr value = upaEffective(m_parameter);
    // True when value, default and both limits coincide. All four must exist first, because the
    // getters answer missing ones with 0 or 1, which could match by accident.
    if (!m_parameter.isNull() && !m_parameter->isMinValueNull() && !m_parameter->isMaxValueNull() &&
        upaIsNumeric(value) && !upaIsEmpty(m_parameter->getValue(CParameter::eDefaultLayer, false))) {
        const float current = getValue();
        if (upaNearlyEqual(current, getDefaultValue()) && upaNearlyEqual(current, getMinimum()) &&
            upaNearlyEqual(current, getMaximum())) {
            return true;
        }
    }
    if (m_parameterId == kSewPresserFootPressure && !upaIsEmpty(value)) {
        return getValue() < 0.0f;
    }
    return false;
}

bool CUIParamAdapter::isEnabled()
{
    if (upaIsEmpty(upaEffective(m_parameter))) {
        return false;
    }
    const float current = getValue();
    if (current == getMaximum() && current == getMinimum()) {
        return false;
    }
    if (m_parameterId == kScaleX || m_parameterId == kScaleY) {
        return !isActive();
    }
    return true;
}

// A boolean is selected when true, whatever its id; other types follow their id's rule or else
// count as selected when they differ from the default. Past the empty check m_parameter is not
// null, which the text case below relies on.
bool CUIParamAdapter::isSelected()
{
    const VariantConstPtr value = upaEffective(m_parameter);
    if (upaIsEmpty(value)) {
        return false;
    }
    if (value->isBool()) {
        return getValue() != 0.0f;
    }
    const double current = getValue();
    const double byDefault = getDefaultValue();
    switch (m_parameterId) {
    case kStitchBeep:
    case kFunctionBeep:
    case kUpperThreadBeep:
    case kPresserFootBeep:
    case kBobbinWinderBeep:
    case kDesignFinishedBeep:
    case kThreaderBeep:
    case kFabricTooFastBeep:
    case kFeedDogBeep:
        return current != 0.0;
    case kThreadTension:
    case kEbyThreadTension: {
        // Tensions count as changed only when they differ by a step of 0.025.
        const auto step = [](double number) {
            // Adding 12 before the cut rounds to the nearest step: 0.31 gives 310 + 12 = 322, cut
            // to 300, the same as 0.30; 0.32 lands on 325.
            const double shifted = std::trunc(number * 1000.0) + 12.0;
            return std::trunc(shifted / 25.0) * 25.0;
        };
        return step(current) != step(byDefault);
    }
    case kCombinationRepeatRemainder:
    case kPatternRepeatRemainder:
        return !upaNearlyEqual(current, byDefault) && std::trunc(current) != 0.0;
    case kPresserFootPressure:
        // With a receiver for this parameter's changes, a small difference is enough; without one
        // the value must be more than 5 away: around a default of 50, 55 is not selected but 56
        // is.
        if (PARI::CMsgPARChangeParameter::getReceiverCount(kPresserFootPressure) > 0) {
            return !upaNearlyEqual(current, byDefault);
        }
        return current > byDefault + 5.0 || current < byDefault - 5.0;
    case kCuttingSpaceLength:
        // An empty optional is not equal to false, so an unknown kLmsIsActive leaves the length
        // unselected.
        return getOwner() != nullptr && upaLastBool(kLmsIsActive) == false;
    case kPresserFootPosition:
        return current >= 9.0 && current <= 13.0;
    case kLowerBobbinFillLevel:
        if (current > 25.0) {
            return false;
        }
        // Here unknown flags do not prevent selection: a low level is selected unless the monitor
        // is known to be off or threadless stitching known to be on. Without an owner the level
        // alone decides.
        return getOwner() == nullptr ||
               (upaLastBool(kLowerThreadMonitorIsOn) != false && upaLastBool(kThreadlessStitching) != true);
    case kDarningLength:
        return getOwner() != nullptr && upaLastBool(kMmCounterIsActive) == false;
    case kStitchPlateName:
    case kNeedleName: {
        // Texts are compared as strings, because getValue reads a value that is not a scalar as 0
        // and would show no difference.
        const VariantConstPtr byDefaultValue = m_parameter->getValue(CParameter::eDefaultLayer, false);
        return value->isString() && !byDefaultValue.isNull() && byDefaultValue->isString() &&
               value->getString() != byDefaultValue->getString();
    }
    default:
        return !upaNearlyEqual(current, byDefault);
    }
}

// Writes a terminated text and returns the size it needs: 0 for no text, the given size for
// numbers, which therefore never ask for more, and length plus one for strings. A 40-character
// string in 32 bytes is cut to 31 characters and answers 41.
std::size_t CUIParamAdapter::formatText(char* buffer, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    buffer[0] = '\0';
    const VariantConstPtr value = upaEffective(m_parameter);
    if (upaIsEmpty(value)) {
        return 0;
    }
    switch (value->getType()) {
    case CVariant::eBool:
        std::snprintf(buffer, size, "%d", value->getBool() ? 1 : 0);
        return size;
    case CVariant::eLong:
        upaFormatLong(buffer, size, m_parameterId, value->getLong(), *this);
        return size;
    case CVariant::eFloat:
        upaFormatFloat(buffer, size, m_parameterId, value->getFloat());
        return size;
    case CVariant::eString: {
        const std::string& text = value->getString();
        const std::size_t copied = text.size() < size - 1 ? text.size() : size - 1;
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
        // The presser-foot names carry a trailing "N" that the screens do not show.
        if (upaIsOneOf(m_parameterId, kPresserFootRecommendation, kPresserFootName) && copied > 0 &&
            buffer[copied - 1] == 'N') {
            buffer[copied - 1] = '\0';
        }
        return text.size() + 1;
    }
    default:
        return 0;
    }
}

CUIParamAdapter::CValueTextProvider::CValueTextProvider(CUIParamAdapter* adapter)
    : m_buffer(new char[kInitialSize]), m_adapter(adapter)
{
    TCSI_ASSERT_AT(adapter != nullptr, 953);
    m_buffer[0] = '\0';
}

CUIParamAdapter::CValueTextProvider::~CValueTextProvider()
{
    delete[] m_buffer;
}

// Formats only when the text is stale and an adapter is attached; otherwise the last text is
// returned. The pointer stays valid until a later call needs a larger buffer or the provider is
// destroyed.
const char* CUIParamAdapter::CValueTextProvider::getText()
{
    if (m_dirty && m_adapter != nullptr) {
        m_dirty = false;
        const std::size_t needed = m_adapter->formatText(m_buffer, m_size);
        // Reached for long strings alone; the second pass then has room for the whole text.
        if (needed > m_size) {
            delete[] m_buffer;
            m_buffer = new char[needed];
            m_size = needed;
            m_adapter->formatText(m_buffer, m_size);
        }
    }
    return m_buffer;
}

} // namespace UICI
