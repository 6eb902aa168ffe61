#include "emulator/PFGWin32/COperatingItemControl.h"

#include "emulator/PFGWin32/CBinaryOperatingItemControl.h"
#include "emulator/PFGWin32/CFloatingOperatingItemControl.h"
#include "emulator/PFGWin32/CRoundOperatingItemControl.h"
#include "emulator/PFGWin32/GuiTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/RegistryStore.h"
#include "serialisation/SERI/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace PFGWin32 {

std::unique_ptr<COperatingItemControl> COperatingItemControl::create(const ItemDescription& item)
{
    switch (item.itemType) {
    case 0:
        return std::make_unique<CBinaryOperatingItemControl>(item);
    case 1:
        return std::make_unique<CFloatingOperatingItemControl>(item);
    case 2:
        return std::make_unique<CRoundOperatingItemControl>(item);
    default:
        TCSI_ASSERT(false);
    }
}

const char* COperatingItemControl::formatValue()
{
    const double shown = m_item.value * m_item.factor;
    std::string text = SERI::formatDouble("%8.3lf", shown);
    if (text.size() >= sizeof m_valueText) {
        // Too long for the label: the exponent form, at most "-1.234e+308".
        text = SERI::formatExponent(shown, 3);
    }
    std::snprintf(m_valueText, sizeof m_valueText, "%s", text.c_str());
    return m_valueText;
}

bool COperatingItemControl::setValue(double value)
{
    m_item.value = value;
    if (!m_shown) {
        return false;
    }
    char before[sizeof m_valueText];
    std::memcpy(before, m_valueText, sizeof before);
    formatValue();
    return std::strcmp(before, m_valueText) != 0;
}

std::string COperatingItemControl::keyPath() const
{
    return std::string(kItemsKey) + "\\" + m_item.itemId;
}

bool COperatingItemControl::readDword(const char* name, std::uint32_t& value, std::uint32_t length)
{
    TCSI_ASSERT(m_store != nullptr);
    platform::RegistryKey key;
    if (!key.create(*m_store, keyPath())) {
        g_trace.line(TCSI::kTraceWarning, "registry key '" + keyPath() + "' cannot be opened: defaults apply");
        return false;
    }
    std::uint32_t type = platform::kRegNone;
    std::uint8_t bytes[4] = {};
    if (key.queryValue(name, &type, bytes, &length) != platform::RegStatus::ok) {
        return false;
    }
    if (type != platform::kRegDword) {
        g_trace.line(TCSI::kTraceWarning, "registry value '" + keyPath() + "\\" + name + "' is not a DWORD (type " +
                                              std::to_string(type) + "): ignored");
        return false;
    }
    value = 0;
    for (std::uint32_t i = 0; i < length; ++i) {
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    }
    return true;
}

void COperatingItemControl::writeDword(const char* name, std::uint32_t value, std::uint32_t length)
{
    TCSI_ASSERT(m_store != nullptr);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    platform::RegistryKey key;
    if (!key.create(*m_store, keyPath()) ||
        key.setValue(name, platform::kRegDword, bytes, length) != platform::RegStatus::ok) {
        g_trace.line(TCSI::kTraceWarning,
                     "registry value '" + keyPath() + "\\" + name + "' cannot be written: not remembered");
    }
}

Position COperatingItemControl::getPosition(CCascade& cascade)
{
    Position position = cascade.next(false);
    std::uint32_t stored = 0;
    if (readDword(kXValue, stored, 4)) {
        position.x = static_cast<std::int32_t>(stored);
    }
    if (readDword(kYValue, stored, 4)) {
        position.y = static_cast<std::int32_t>(stored);
    }
    return position;
}

void COperatingItemControl::storePosition(Position position)
{
    m_position = position;
    writeDword(kXValue, static_cast<std::uint32_t>(position.x), 4);
    writeDword(kYValue, static_cast<std::uint32_t>(position.y), 4);
}

bool COperatingItemControl::isVisible()
{
    std::uint32_t visible = 0;
    return readDword(kVisibleValue, visible, 1) && visible != 0;
}

void COperatingItemControl::setVisible(bool visible)
{
    writeDword(kVisibleValue, visible ? 1u : 0u, 1);
    m_shown = visible;
}

void COperatingItemControl::placeWindow(CCascade& cascade)
{
    m_shown = isVisible();
    m_position = getPosition(cascade);
    formatValue();
}

void COperatingItemControl::enableInput(CCascade& cascade)
{
    cascade.next(true);
    m_inputEnabled = true;
}

void COperatingItemControl::setInputText(const std::string& text)
{
    const std::size_t length = std::min(text.size(), kMaxInputLength);
    std::memcpy(m_input, text.data(), length);
    m_input[length] = '\0';
    inputEdited();
}

namespace {

// A value as the item window's note gives it: "%.3lf", or the exponent form where that is long;
// no "-0.000".
std::string noteNumber(double value)
{
    value += 0.0;
    std::string text = SERI::formatDouble("%.3lf", value);
    return text.size() <= 12 ? text : SERI::formatExponent(value, 3);
}

} // namespace

bool COperatingItemControl::applyInput()
{
    m_input[kMaxInputLength] = '\0';
    m_inputNote.clear();
    double x = 0.0;
    const bool number = parseLeadingNumber(m_input, x);
    const double scaled = x / m_item.factor;
    const double y = convert(scaled);
    if (!number) {
        m_inputNote = "not a number: nothing set";
    } else if (!std::isfinite(scaled) || !std::isfinite(y)) {
        m_inputNote = "no finite value: nothing set";
    } else {
        if (!isWithinRange(scaled)) {
            const double low = m_item.rangeMin * m_item.factor;
            const double high = m_item.rangeMax * m_item.factor;
            m_inputNote.append("outside ")
                .append(noteNumber(std::min(low, high)))
                .append(" to ")
                .append(noteNumber(std::max(low, high)))
                .append(": set to ")
                .append(noteNumber(y * m_item.factor));
        }
        TCSI_ASSERT(m_sink != nullptr);
        m_sink->sendChange(m_item.itemId, y);
        return true;
    }
    std::string text("'");
    text.append(m_input).append("' for item '").append(m_item.itemId);
    text.append("' (factor ").append(noteNumber(m_item.factor)).append("): ").append(m_inputNote);
    g_trace.line(TCSI::kTraceWarning, text);
    return false;
}

bool parseLeadingNumber(const char* text, double& number)
{
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    const char* start = p;
    if (*p == '+' || *p == '-') {
        ++p;
    }
    std::size_t digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        ++p;
        ++digits;
    }
    if (*p == '.') {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-') {
            ++exponent;
        }
        if (std::isdigit(static_cast<unsigned char>(*exponent))) {
            p = exponent;
            while (std::isdigit(static_cast<unsigned char>(*p))) {
                ++p;
            }
        }
    }
    // The prefix alone, so that strtod cannot take a longer form (hexadecimal, "inf").
    const std::string prefix(start, p);
    number = std::strtod(prefix.c_str(), nullptr);
    return true;
}

} // namespace PFGWin32
