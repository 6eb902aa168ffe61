#include "host_link/ADX/CParameterData.h"

#include "host_link/ADX/CMessage.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/IParameterSet.h"

namespace ADX {

namespace {

// The text the PC reads for a limit or value; empty when there is none, so that its item is left
// out. An empty variant is no value either (see NOTE 1).
std::string parameterText(const PARI::VariantConstPtr& variant)
{
    if (variant.isNull() || variant->isNull()) {
        return std::string();
    }
    return CMessage::variantToText(*variant);
}

void appendTextItem(std::string& out, const char* tag, const std::string& text)
{
    if (!text.empty()) {
        CMessage::appendItem(out, tag, text);
    }
}

} // namespace

CParameterData::CParameterData(const PARI::IParameterSet& parameters)
{
    m_entries.reserve(static_cast<std::size_t>(parameters.getCount()));
    PARI::IParameterSet::Iterator iterator;
    parameters.begin(iterator);
    while (parameters.hasNext(iterator)) {
        const std::int32_t id = parameters.getNextId(iterator);
        const PARI::CParameter* parameter = parameters.findParameter(static_cast<std::uint16_t>(id));
        if (parameter == nullptr) {
            continue;
        }
        m_entries.push_back({parameter->getId(), parameterText(parameter->getMaxValue()),
                             parameterText(parameter->getMinValue()),
                             parameterText(parameter->getValue(PARI::CParameter::eTemporaryLayer, true))});
    }
}

void CParameterData::writeTo(std::string& out) const
{
    out.clear();
    out.reserve(64 * m_entries.size() + 18);
    CMessage::appendLong(out, 13);
    out.append("ParameterData");
    const std::size_t body = out.size();
    CMessage::appendLong(out, 0);
    for (const Entry& entry : m_entries) {
        CMessage::appendLong(out, 9);
        out.append("Parameter");
        const std::size_t item = out.size();
        CMessage::appendLong(out, 0);
        CMessage::appendItem(out, "Id", entry.id);
        appendTextItem(out, "Min", entry.min);
        appendTextItem(out, "Max", entry.max);
        appendTextItem(out, "Value", entry.value);
        CMessage::patchLength(out, item);
    }
    CMessage::patchLength(out, body);
}

} // namespace ADX

// NOTE 1: A parameter without a limit has no variant there (or an empty one, which the parameter
// counts as no limit too), and a parameter whose layers hold nothing falls through to an empty
// DEFAULT. Neither has a text the PC could read, so the item is left out rather than sent as
// "unsupported", which stands for values of a type the PC cannot be shown (vectors, byte arrays).
