/*
 * Turns the arguments written after a name into text, integer or float, giving the fallback unless
 * the whole text parses, and searches a window's name table through the functions that the view's
 * constructor picked for the window's type.
 */
#include "ui/UICTalix0/CScreenName.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace UICTalix0 {

std::string_view CScreenArgs::text(std::size_t index) const
{
    return index < m_texts.size() ? std::string_view(m_texts[index]) : std::string_view();
}

std::int32_t CScreenArgs::integer(std::size_t index, std::int32_t fallback) const
{
    const std::string_view given = text(index);
    std::int32_t value = 0;
    // from_chars skips no blanks and takes no plus sign, so " 5", "+5", "5a" and 3000000000 all
    // give the fallback, while "-5" gives -5.
    const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), value);
    if (given.empty() || error != std::errc() || end != given.data() + given.size()) {
        return fallback;
    }
    return value;
}

float CScreenArgs::number(std::size_t index, float fallback) const
{
    if (index >= m_texts.size() || m_texts[index].empty()) {
        return fallback;
    }
    // strtof on the owned string: it ends at the string's terminator.
    const std::string& given = m_texts[index];
    char* end = nullptr;
    const float value = std::strtof(given.c_str(), &end);
    // "1e99" parses as infinity and "nan" as not a number; isfinite turns both into the fallback.
    if (end != given.c_str() + given.size() || !std::isfinite(value)) {
        return fallback;
    }
    return value;
}

int CScreenNames::find(std::string_view name) const
{
    // A default-made view has a count of zero, so its null m_describe is not called. Of two equal
    // names the first is found.
    for (std::size_t i = 0; i < m_count; ++i) {
        if (name == m_describe(m_table, i).name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CScreenNames::Entry CScreenNames::entry(std::size_t index) const
{
    return index < m_count ? m_describe(m_table, index) : Entry{};
}

UIF::IUIFReferenceCounted* CScreenNames::get(std::size_t index, const CScreenArgs& arguments) const
{
    return index < m_count && m_ask != nullptr ? m_ask(m_table, index, m_window, arguments) : nullptr;
}

} // namespace UICTalix0
