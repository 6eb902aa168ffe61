#pragma once
// A colour of the widget framework: a packed 0xAARRGGBB word with the top byte a transparency
// level, and apart from it whether the colour has a value at all. A colour without a value is
// no colour: a fill, frame or text that uses it is not drawn.
// Thread: UI thread. A plain value.
#include <cstdint>

namespace UIF {

class CUIFColor {
public:
    // All zero: value 0, not specified, no value, mode 0.
    CUIFColor() = default;
    // An opaque colour passes alpha 0. Red 0 or 128 with green and blue 255 is stored as
    // (160, 240, 245), as setRgb does.
    CUIFColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);
    // The packed 0xAARRGGBB value as it stands.
    explicit CUIFColor(std::uint32_t argb);
    // No colour (false) or a colour of value 0 (true); specified either way.
    explicit CUIFColor(bool hasValue);
    // A plain int would pick one of the two above by accident (0x00FF00 would mean "has a
    // value"): the caller says which it means, with an unsigned word or a flag.
    CUIFColor(int) = delete;

    // Sets the RGB bits, keeping alpha; the replacement rule of the four-byte constructor.
    CUIFColor& setRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Packed 0xRRGGBB, stored as given, keeping alpha.
    CUIFColor& setRgbValue(std::uint32_t rgb);
    // Replaces bits 24-31 and returns the RGB part.
    std::uint32_t setAlpha(std::uint8_t alpha);
    CUIFColor& setHasValue(bool hasValue);
    // How the GUI kit fills with this colour: 0, 1 or 2 (see drawFlags). Gives the colour a value.
    CUIFColor& setMode(int mode);

    std::uint32_t getValue() const { return m_value; }
    bool isSet() const { return m_hasValue != 0; }
    bool isSpecified() const { return m_specified != 0; }
    int getMode() const { return m_mode; }
    std::uint8_t getAlpha() const { return static_cast<std::uint8_t>(m_value >> 24); }
    // Three zeros for a colour without a value.
    void getRgb(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) const;
    // The GUI kit's fill flags: 0x21 for mode 1, 0x11 for mode 2, 0x01 for any other.
    std::uint32_t drawFlags() const;
    // Red + green + blue above 450.
    bool isLight() const;
    // The grey of a text drawn on the colour, 0 (black) or 255 (white): the one with the higher
    // contrast by the sRGB relative luminance, which is at least 4.58:1 on any colour (black from
    // a luminance of about 0.18 on).
    static std::uint8_t readableTextLevel(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Adds delta to the lightness on the kit's 0-252 scale, clamped, keeping alpha; a colour
    // without a value is left alone.
    CUIFColor& changeLightness(int delta);

private:
    std::uint32_t m_value = 0;
    std::uint8_t m_specified = 0;
    std::uint8_t m_hasValue = 0;
    int m_mode = 0;
};

} // namespace UIF
