#pragma once
// A setting's value as the screen builder hands it to a widget by name: an integer, a float or a
// text. A setter takes the kind it needs; a number asked for as the other kind of number
// converts when that loses nothing, so that "step 1" and "cardValue 2" read alike.
// Thread: UI thread. A plain value; a text is borrowed from the caller.
#include <cstdint>

namespace UIF {

class CUIFPropertyValue {
public:
    enum Kind : std::uint8_t {
        kInteger = 0,
        kFloat = 1,
        kText = 2,
    };

    CUIFPropertyValue(std::int32_t value) : m_kind(kInteger), m_integer(value) {}
    CUIFPropertyValue(float value) : m_kind(kFloat), m_float(value) {}
    // A literal such as 1.5 is a double: taken as a float.
    CUIFPropertyValue(double value) : m_kind(kFloat), m_float(static_cast<float>(value)) {}
    CUIFPropertyValue(const char* value) : m_kind(kText), m_text(value) {}

    Kind kind() const { return m_kind; }
    // An integer, or a float without a fraction within the 32-bit range; false otherwise.
    bool getInteger(std::int32_t& out) const;
    // A number of either kind; false for a text.
    bool getFloat(float& out) const;
    // The text, or null for a number.
    const char* getText() const { return m_kind == kText ? m_text : nullptr; }

private:
    Kind m_kind;
    union {
        std::int32_t m_integer;
        float m_float;
        const char* m_text;
    };
};

} // namespace UIF
