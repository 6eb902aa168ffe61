#pragma once
// A value that may be absent: a value of T and a null flag. Constructed null. A plain value type,
// copied freely; used on whichever thread holds it.
#include "messaging/TCSI/assertionFailed.h"

namespace PARI {

template <class T>
class CNullableValue {
public:
    CNullableValue() = default;
    explicit CNullableValue(const T& value) : m_value(value), m_null(false) {}

    bool isNull() const { return m_null; }
    // Asking a null value for its value is a programming error (assertion).
    const T& getValue() const
    {
        TCSI_ASSERT(!m_null);
        return m_value;
    }
    void setNull()
    {
        m_value = T();
        m_null = true;
    }

private:
    T m_value = T();
    bool m_null = true;
};

} // namespace PARI
