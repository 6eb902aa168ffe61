/*
 * Supplies the steps that IO commands share, from finding and opening a point to ending a run, and
 * turns script text into a number. For that, readNumberOrVariable asks readVariable first and
 * parses the text itself only when there is no such variable.
 */
#include "io/IOPI/commands/AIOPointCmd.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "io/IOPI/points/IIOPoint.h"
#include "io/IOPI/points/IIOPointMGR.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace IOPI {

IIOPoint* AIOPointCmd::findRegisteredPoint(const std::string& name)
{
    IIOPointMGR* registry = IIOPointMGR::getInstance();
    if (registry == nullptr || !registry->isRegistered(name)) {
        return nullptr;
    }
    return registry->getIOPoint(name);
}

void AIOPointCmd::checkAndOpen(IIOPoint* point)
{
    if (point != nullptr) {
        point->check();
        point->open();
    }
}

void AIOPointCmd::fail(const std::string& text, std::int32_t level)
{
    trace(text, level);
    notifyFailed();
}

void AIOPointCmd::succeedWithVariable(const std::string& name, double value)
{
    getSession()->getVariableContext(true)->setVariable(name, value);
    notifySuccessful();
}

bool AIOPointCmd::readVariable(const std::string& name, std::int32_t& value) const
{
    const CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    return variables != nullptr && variables->getVariableLong(name, value);
}

AIOPointCmd::NumberSource AIOPointCmd::readNumberOrVariable(const std::string& text, std::int32_t& value) const
{
    // The variable wins over the literal: one named "50" hides the number 50.
    if (readVariable(text, value)) {
        return NumberSource::eVariable;
    }
    // As the C run-time's "%li": blanks, an optional sign, then at least one decimal digit.
    const char* begin = text.c_str();
    // The casts here and below are needed because isspace and isdigit are undefined for negative
    // char values.
    while (std::isspace(static_cast<unsigned char>(*begin)) != 0) {
        ++begin;
    }
    const std::size_t sign = (*begin == '+' || *begin == '-') ? 1 : 0;
    // Without this check strtoll would give 0 for "abc" or a lone "-", which looks like a real
    // zero. For an empty rest, begin[sign] is the terminating null, which is no digit.
    if (std::isdigit(static_cast<unsigned char>(begin[sign])) == 0) {
        return NumberSource::eNone;
    }
    // Base 10 is fixed, so "010" gives 10 and "0x10" gives 0. The text " -12ms" gives -12, as
    // parsing stops at the first character that is no digit.
    const long long number = std::strtoll(begin, nullptr, 10);
    // Clamped before the cast, which would otherwise keep just the low bits: "3000000000" gives
    // 2147483647. Longer numbers end at the same limits, since strtoll itself stops at the ends of
    // long long.
    value = static_cast<std::int32_t>(std::clamp<long long>(number, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
    return NumberSource::eLiteral;
}

} // namespace IOPI
