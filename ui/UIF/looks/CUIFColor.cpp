/*
 * Keeps a colour as one packed word plus flags, so the alpha byte and the RGB bits can each be
 * replaced by masking without disturbing the other. Setting RGB or a mode also gives the colour a
 * value, while setAlpha leaves the flags alone. Channel readers go through getRgb, which hides the
 * stored word while the colour has no value.
 */
#include "ui/UIF/looks/CUIFColor.h"

#include "gui_kit/screen/GkScreen.h"

#include <cmath>

namespace UIF {

namespace {

constexpr std::uint32_t kColorRgbMask = 0x00FFFFFF;
constexpr std::uint32_t kColorAlphaMask = 0xFF000000;

double colorLinear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    // Undoes the sRGB curve, since the luminance weights hold only for linear light.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

CUIFColor::CUIFColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
    : m_specified(1), m_hasValue(1)
{
    setAlpha(alpha);
    setRgb(red, green, blue);
}

CUIFColor::CUIFColor(std::uint32_t argb) : m_value(argb), m_specified(1), m_hasValue(1) {}

CUIFColor::CUIFColor(bool hasValue) : m_specified(1), m_hasValue(hasValue ? 1 : 0) {}

CUIFColor& CUIFColor::setRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // The screens' cyan and its half-red twin are drawn in a softer turquoise.
    if ((red == 0 || red == 128) && green == 255 && blue == 255) {
        // Only callers passing separate channels get this; setRgbValue(0x00FFFF) stays cyan.
        red = 160;
        green = 240;
        blue = 245;
    }
    return setRgbValue((std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue);
}

CUIFColor& CUIFColor::setRgbValue(std::uint32_t rgb)
{
    m_specified = 1;
    m_hasValue = 1;
    m_value = (m_value & kColorAlphaMask) | (rgb & kColorRgbMask);
    return *this;
}

std::uint32_t CUIFColor::setAlpha(std::uint8_t alpha)
{
    m_value = (std::uint32_t{alpha} << 24) | (m_value & kColorRgbMask);
    return m_value & kColorRgbMask;
}

CUIFColor& CUIFColor::setHasValue(bool hasValue)
{
    m_specified = 1;
    // m_value is kept, so switching the value off and on again brings back the same colour.
    m_hasValue = hasValue ? 1 : 0;
    return *this;
}

CUIFColor& CUIFColor::setMode(int mode)
{
    m_mode = mode;
    m_specified = 1;
    m_hasValue = 1;
    return *this;
}

void CUIFColor::getRgb(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) const
{
    const std::uint32_t value = isSet() ? m_value : 0;
    red = static_cast<std::uint8_t>(value >> 16);
    green = static_cast<std::uint8_t>(value >> 8);
    blue = static_cast<std::uint8_t>(value);
}

std::uint32_t CUIFColor::drawFlags() const
{
    switch (m_mode) {
    case 1:
        return 0x21;
    case 2:
        return 0x11;
    default:
        return 0x01;
    }
}

bool CUIFColor::isLight() const
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    getRgb(red, green, blue);
    // The sum is an int and cannot wrap. Grey 150 gives exactly 450 and is not light; neither is a
    // colour without a value, which sums to 0.
    return red + green + blue > 450;
}

std::uint8_t CUIFColor::readableTextLevel(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    const double luminance = 0.2126 * colorLinear(red) + 0.7152 * colorLinear(green) + 0.0722 * colorLinear(blue);
    // Against white (1.05 / (L + 0.05)) or black ((L + 0.05) / 0.05), whichever is higher.
    return (luminance + 0.05) * (luminance + 0.05) >= 1.05 * 0.05 ? 0 : 255;
}

CUIFColor& CUIFColor::changeLightness(int delta)
{
    if (isSet()) {
        m_value = (m_value & kColorAlphaMask) | (GkAdjustLightness(m_value & kColorRgbMask, delta) & kColorRgbMask);
    }
    return *this;
}

} // namespace UIF
