/*
 * Looks up property texts by id, answering a fixed sentence for unknown ids.
 */
#include "stitch_processor/USP/elements/CDefaultPropertyDescriptionTable.h"

namespace USP {

CDefaultPropertyDescriptionTable::CDefaultPropertyDescriptionTable()
    : m_fallback("(no description available for this property)")
{
}

const std::string& CDefaultPropertyDescriptionTable::getPropertyDescription(std::int32_t parameterId)
{
    const auto found = m_descriptions.find(parameterId);
    return found == m_descriptions.end() ? m_fallback : found->second;
}

void CDefaultPropertyDescriptionTable::addPropertyDescription(std::int32_t parameterId, const char* text)
{
    // Erased first because emplace keeps an existing entry. A null text is stored as empty and
    // then returned instead of the fallback.
    m_descriptions.erase(parameterId);
    m_descriptions.emplace(parameterId, text == nullptr ? "" : text);
}

} // namespace USP
