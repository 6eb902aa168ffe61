#pragma once
// A parameter value tagged with its type code. This is the part the lower subsystems read:
// boolean, long and float values and the empty variant; the parameters package adds the other
// types. A plain value type, copied freely; used on whichever thread holds it.
#include <cstdint>

namespace PARI {

class CVariant {
public:
    enum EType : std::int32_t {
        eEmpty = 0,
        eBool = 1,
        eLong = 2,
        eFloat = 3,
    };

    CVariant() = default;
    explicit CVariant(bool value);
    explicit CVariant(std::int32_t value);
    explicit CVariant(float value);

    std::int32_t getType() const { return m_type; }
    bool isEmpty() const { return m_type == eEmpty; }
    // True for the long and float types.
    bool isNumeric() const { return m_type == eLong || m_type == eFloat; }
    // The value as a long from a bool, long or float variant; a float is truncated towards zero
    // and held to the range of a long. Any other type is a programming error (assertion).
    std::int32_t getLong() const;

private:
    std::int32_t m_type = eEmpty;
    std::int32_t m_long = 0;
    float m_float = 0.0f;
};

} // namespace PARI
