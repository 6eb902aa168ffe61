/*
 * Does the arithmetic of 16-bit points: each operator widens the coordinates to 64 bits, computes
 * there and passes the result through cut, so a result out of range wraps rather than saturates.
 */
#include "machine/HGD/CPoint.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

namespace HGD {

namespace {

// The coordinate as the 16-bit field keeps it (modulo 2^16, as the machine's arithmetic did).
std::int16_t cut(std::int64_t value)
{
    // The mask keeps the low 16 bits: 32767 + 1 gives 0x8000, which reads back as -32768.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

} // namespace

CPoint& CPoint::operator=(const CPoint& other)
{
    m_x = other.m_x;
    m_y = other.m_y;
    return *this;
}

void CPoint::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "X", m_x);
    SERI::addSimple(context, "Y", m_y);
}

CPoint CPoint::operator+(const CPoint& other) const
{
    return CPoint(cut(static_cast<std::int64_t>(m_x) + other.m_x), cut(static_cast<std::int64_t>(m_y) + other.m_y));
}

CPoint CPoint::operator-(const CPoint& other) const
{
    return CPoint(cut(static_cast<std::int64_t>(m_x) - other.m_x), cut(static_cast<std::int64_t>(m_y) - other.m_y));
}

CPoint CPoint::operator*(int factor) const
{
    return CPoint(cut(static_cast<std::int64_t>(m_x) * factor), cut(static_cast<std::int64_t>(m_y) * factor));
}

CPoint CPoint::operator/(int divisor) const
{
    TCSI_ASSERT(divisor != 0);
    // -7 / 2 gives -3; -32768 / -1 gives 32768, which cut turns back into -32768.
    return CPoint(cut(static_cast<std::int64_t>(m_x) / divisor), cut(static_cast<std::int64_t>(m_y) / divisor));
}

} // namespace HGD
