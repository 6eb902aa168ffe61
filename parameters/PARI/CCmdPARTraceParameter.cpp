/*
 * Formats up to two last known parameter values and joins them with their texts into one line,
 * which goes to the trace and to the script's output. formatValue() returns an empty text whenever
 * there is nothing to show, and doExecute() builds the line from that alone. A missing value or an
 * unknown name therefore does not make the command fail.
 */
#include "parameters/PARI/CCmdPARTraceParameter.h"

#include "commands/CMDI/core/CmdiTrace.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/ScriptOutputSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/ParamCmdSupport.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/NumberText.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace PARI {

namespace {

// The factor cut to a whole number and held to the range of a long, so that a script's factor
// can never make the conversion undefined.
std::int64_t wholeFactor(float factor)
{
    // NaN compares false with both limits below and would otherwise reach the cast.
    if (std::isnan(factor)) {
        return 0;
    }
    const float whole = std::trunc(factor);
    if (whole <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    // The largest long, 2147483647, has no exact float and rounds to 2147483648, so the test must
    // include equality to keep that value from passing through.
    if (whole >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    // Truncation goes towards zero: 2.9 gives 2, -2.9 gives -2, and 0.5 gives 0, which makes a
    // long print as 0.
    return static_cast<std::int64_t>(whole);
}

} // namespace

void CCmdPARTraceParameter::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARTraceParameter>);
}

CCmdPARTraceParameter::CCmdPARTraceParameter() = default;

CCmdPARTraceParameter::~CCmdPARTraceParameter() = default;

void CCmdPARTraceParameter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Level", m_level);
    SERI::addSimple(context, "Text1", m_text1);
    SERI::addSimple(context, "ParamName1", m_paramName1);
    SERI::addSimple(context, "Factor1", m_factor1);
    SERI::addSimple(context, "Text2", m_text2);
    SERI::addSimple(context, "ParamName2", m_paramName2);
    SERI::addSimple(context, "Factor2", m_factor2);
}

std::string CCmdPARTraceParameter::formatValue(const std::string& paramName, float factor) const
{
    if (paramName == "UNDEF") {
        return {};
    }
    const std::int32_t id = CParamInfo::getId(paramName.c_str());
    if (id < 0) {
        trace("Invalid Parameter: " + paramName, TCSI::kTraceError);
        return {};
    }
    const VariantConstPtr value = effectiveValue(lastKnownParameter(static_cast<std::uint16_t>(id)));
    // Two different cases: no variant at all, or a variant that is itself empty.
    if (value.isNull() || value->isNull()) {
        return {};
    }
    switch (value->getType()) {
    case CVariant::eBool:
        return value->getBool() ? "true" : "false";
    // The product is formed in 64 bits and then cut to 32: 2000000000 times 3 is 6000000000, which
    // prints as 1705032704.
    case CVariant::eLong:
        // Products beyond a long wrap around as the machine's 32-bit arithmetic does.
        return SERI::formatLong(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(value->getLong() * wholeFactor(factor))));
    case CVariant::eFloat:
        return SERI::formatDouble("%.2f", static_cast<double>(factor * value->getFloat()));
    default: {
        std::string result;
        value->toString(result);
        return result;
    }
    }
}

void CCmdPARTraceParameter::doExecute()
{
    const std::int32_t level = CMDI::traceLevelOfWord(m_level);
    const std::string value1 = formatValue(m_paramName1, m_factor1);
    const std::string value2 = formatValue(m_paramName2, m_factor2);
    std::string line;
    // The two halves differ: the first text is dropped together with a missing value, while the
    // second text is still written without one. With only the second text "b" present, the line is
    // " b", with a leading blank.
    if (!value1.empty()) {
        line = m_text1 + " " + value1;
    }
    if (!value2.empty()) {
        line += " " + m_text2 + " " + value2;
    } else if (!m_text2.empty()) {
        line += " " + m_text2;
    }
    // The line is traced and sent even when it is empty.
    trace(line, level);
    CMDI::sendScriptOutput(*this, *this, line);
    notifySuccessful();
}

} // namespace PARI
