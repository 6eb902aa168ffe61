#include "parameters/PARI/CParamValueGate.h"

#include "framework/BTI/CByteArray.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CParameterSetValueStreamer.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/PariTrace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PARI {

namespace {

using ERefusal = CParamValueGate::ERefusal;

bool isKnown(std::int32_t id)
{
    return id >= 1 && id <= CParamInfo::kCount &&
           CParamInfo::getType(static_cast<std::int16_t>(id)) != CVariant::eEmpty;
}

// A scalar value for a scalar parameter: it converts (boolean, long and float into one another)
// when it is a finite number that the parameter's type can hold.
ERefusal checkScalar(const CVariant& value, std::int32_t type)
{
    if (!value.isFloat()) {
        return ERefusal::eNone;
    }
    const float number = value.getFloat();
    if (!std::isfinite(number)) {
        return ERefusal::eNotFinite;
    }
    // A long holds -2^31 to 2^31 - 1; the float just below 2^31 is the largest that converts.
    if (type == CVariant::eLong && (number < -2147483648.0F || number >= 2147483648.0F)) {
        return ERefusal::eOutOfRange;
    }
    return ERefusal::eNone;
}

ERefusal checkTexts(const std::vector<std::string>& texts)
{
    std::size_t total = 0;
    for (const std::string& text : texts) {
        if (text.size() > CParamValueGate::kMaxTextBytes) {
            return ERefusal::eTooLong;
        }
        total += text.size();
    }
    return total > CParamValueGate::kMaxVectorBytes ? ERefusal::eTooLong : ERefusal::eNone;
}

ERefusal checkNonScalar(const CVariant& value)
{
    switch (value.getType()) {
    case CVariant::eString:
        return value.getString().size() > CParamValueGate::kMaxTextBytes ? ERefusal::eTooLong : ERefusal::eNone;
    case CVariant::eLongVector:
        return value.getLongVector().size() * sizeof(std::int32_t) > CParamValueGate::kMaxVectorBytes
                   ? ERefusal::eTooLong
                   : ERefusal::eNone;
    case CVariant::eDoubleVector: {
        const std::vector<double>& numbers = value.getDoubleVector();
        if (numbers.size() * sizeof(double) > CParamValueGate::kMaxVectorBytes) {
            return ERefusal::eTooLong;
        }
        for (const double number : numbers) {
            if (!std::isfinite(number)) {
                return ERefusal::eNotFinite;
            }
        }
        return ERefusal::eNone;
    }
    case CVariant::eStringVector:
        return checkTexts(value.getStringVector());
    default:
        return value.getByteArray().getSize() > CParamValueGate::kMaxByteArrayBytes ? ERefusal::eTooLong
                                                                                    : ERefusal::eNone;
    }
}

std::string sizeText(const CVariant& value)
{
    switch (value.getType()) {
    case CVariant::eString:
        return "a text of " + std::to_string(value.getString().size()) + " bytes, more than " +
               std::to_string(CParamValueGate::kMaxTextBytes);
    case CVariant::eLongVector:
        return "a list of " + std::to_string(value.getLongVector().size()) + " numbers, more than " +
               std::to_string(CParamValueGate::kMaxVectorBytes) + " bytes";
    case CVariant::eDoubleVector:
        return "a list of " + std::to_string(value.getDoubleVector().size()) + " numbers, more than " +
               std::to_string(CParamValueGate::kMaxVectorBytes) + " bytes";
    case CVariant::eStringVector:
        return "a list of " + std::to_string(value.getStringVector().size()) + " texts, more than " +
               std::to_string(CParamValueGate::kMaxVectorBytes) + " bytes or a text of more than " +
               std::to_string(CParamValueGate::kMaxTextBytes);
    default:
        return "a byte array longer than " + std::to_string(CParamValueGate::kMaxByteArrayBytes) + " bytes";
    }
}

// The first of the parameter's limits and layer values that the check refuses, with the refusal.
struct Refused {
    ERefusal refusal = ERefusal::eNone;
    VariantConstPtr value;
};

Refused firstRefusal(const CParameter& parameter)
{
    const std::int32_t id = parameter.getId();
    const VariantConstPtr values[] = {
        parameter.getMinValue(),
        parameter.getMaxValue(),
        parameter.getValue(CParameter::eDefaultLayer, false),
        parameter.getValue(CParameter::eUserLayer, false),
        parameter.getValue(CParameter::eTemporaryLayer, false),
    };
    for (const VariantConstPtr& value : values) {
        if (const ERefusal refusal = CParamValueGate::check(id, value.get()); refusal != ERefusal::eNone) {
            return {refusal, value};
        }
    }
    // An unknown id with no value at all.
    return {CParamValueGate::check(id, nullptr), VariantConstPtr()};
}

} // namespace

CParamValueGate::ERefusal CParamValueGate::check(std::int32_t id, const CVariant* value)
{
    if (!isKnown(id)) {
        return ERefusal::eUnknownId;
    }
    if (value == nullptr || value->isNull()) {
        return ERefusal::eNone;
    }
    const std::int32_t type = CParamInfo::getType(static_cast<std::int16_t>(id));
    if (CVariant::isScalarType(type) && value->isScalar()) {
        return checkScalar(*value, type);
    }
    if (value->getType() != type) {
        return ERefusal::eWrongType;
    }
    return checkNonScalar(*value);
}

CParamValueGate::ERefusal CParamValueGate::check(const CParameter& parameter)
{
    return firstRefusal(parameter).refusal;
}

CParamValueGate::ERefusal CParamValueGate::checkNumber(std::int32_t id, double number)
{
    if (!isKnown(id)) {
        return ERefusal::eUnknownId;
    }
    const std::int32_t type = CParamInfo::getType(static_cast<std::int16_t>(id));
    if (!CVariant::isScalarType(type)) {
        return ERefusal::eWrongType;
    }
    if (!std::isfinite(number)) {
        return ERefusal::eNotFinite;
    }
    const double whole = std::trunc(number);
    if (type == CVariant::eLong && (whole < -2147483648.0 || whole > 2147483647.0)) {
        return ERefusal::eOutOfRange;
    }
    if (type == CVariant::eFloat && std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return ERefusal::eOutOfRange;
    }
    return ERefusal::eNone;
}

bool CParamValueGate::fitsStoredForm(const CVariant* value)
{
    if (value == nullptr) {
        return true;
    }
    if (value->isString()) {
        return value->getString().size() <= kMaxStoredTextBytes;
    }
    if (value->isStringVector()) {
        const std::vector<std::string>& texts = value->getStringVector();
        return std::all_of(texts.begin(), texts.end(),
                           [](const std::string& text) { return text.size() <= kMaxStoredTextBytes; });
    }
    return true;
}

const CVariant* CParamValueGate::firstUnstorable(const CParameter& parameter)
{
    // The definitions (limits and DEFAULT) are stored for every parameter of a set, the TEMP and
    // USER values only for those with a stored flag.
    const bool layersStored = (parameter.getFlags() & CParameterSetValueStreamer::kStoredFlags) != 0;
    const VariantConstPtr values[] = {
        parameter.getMinValue(),
        parameter.getMaxValue(),
        parameter.getValue(CParameter::eDefaultLayer, false),
        layersStored ? parameter.getValue(CParameter::eUserLayer, false) : VariantConstPtr(),
        layersStored ? parameter.getValue(CParameter::eTemporaryLayer, false) : VariantConstPtr(),
    };
    for (const VariantConstPtr& value : values) {
        if (!fitsStoredForm(value.get())) {
            return value.get();
        }
    }
    return nullptr;
}

std::string CParamValueGate::describe(ERefusal refusal, const CVariant* value)
{
    switch (refusal) {
    case ERefusal::eNone:
        return std::string();
    case ERefusal::eUnknownId:
        return "no parameter has this id";
    case ERefusal::eWrongType:
        return value != nullptr ? "a value of type " + std::to_string(value->getType()) + " is no value of its type"
                                : "the value is no value of its type";
    case ERefusal::eNotFinite:
        return "a number that is not finite";
    case ERefusal::eOutOfRange:
        return "a number beyond the range of its type";
    case ERefusal::eTooLong:
        return value != nullptr ? sizeText(*value) : "a value longer than its bound";
    }
    return std::string();
}

std::string CParamValueGate::refusalText(std::int32_t id, ERefusal refusal, const CVariant* value, const char* source)
{
    const bool known = isKnown(id);
    std::string text;
    if (source != nullptr && *source != '\0') {
        text = std::string(source) + ": ";
    }
    if (known) {
        text += CParamInfo::getName(static_cast<std::int16_t>(id));
        text += " (" + std::to_string(id) + ")";
    } else {
        text += "parameter id " + std::to_string(id);
    }
    text += ": " + describe(refusal, value) + ", refused";
    return text;
}

bool CParamValueGate::admit(std::int32_t id, const CVariant* value, const char* source)
{
    const ERefusal refusal = check(id, value);
    if (refusal == ERefusal::eNone) {
        return true;
    }
    g_trace.line(TCSI::kTraceError, refusalText(id, refusal, value, source));
    return false;
}

bool CParamValueGate::admit(const CParameter& parameter, const char* source)
{
    const Refused refused = firstRefusal(parameter);
    if (refused.refusal == ERefusal::eNone) {
        return true;
    }
    g_trace.line(TCSI::kTraceError, refusalText(parameter.getId(), refused.refusal, refused.value.get(), source));
    return false;
}

} // namespace PARI

// NOTE 1: the bounds. The stored form of a set writes a text with a 16-bit length and refuses one
// of more than 65 535 bytes (the store of the whole object then fails), and a byte array has that
// length too. The machine's own texts are short (a name, a date, a line of dealer data: the
// factory data's longest is 16 bytes), but some twenty text parameters are kept by their sets, the
// published values and the screens' models: texts of 1 MB there exhausted the 44 MB heap after
// about 20 of them. At 4 096 bytes a text, 16 KiB a list and 64 KiB a byte array, the 96 texts, 30
// lists and 3 byte arrays at their bounds hold about 1.1 MB once, a few MB with every copy: inside
// the heap beside the machine's own 26 MB with room to spare. Measured in the release program: all
// 96 texts written at 4 096 bytes over port 4 raised the counted heap by 0.23 MB (14.71 to 14.94 MB).
