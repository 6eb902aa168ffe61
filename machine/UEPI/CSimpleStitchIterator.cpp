/*
 * Stores appended coordinates in a list and walks them with a single cursor, which append and
 * reset put back at the start, so appending during a walk restarts it.
 */
#include "machine/UEPI/CSimpleStitchIterator.h"

#include "machine/UEPI/StitchFunction.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UEPI {

bool CSimpleStitchIterator::CStitchCoord::isStitch()
{
    return m_function != eFunction_Jump;
}

void CSimpleStitchIterator::CStitchCoord::getPosition(float& x, float& y)
{
    x = m_x;
    y = m_y;
}

bool CSimpleStitchIterator::CStitchCoord::isLast()
{
    return m_function != eFunction_Stop;
}

bool CSimpleStitchIterator::CStitchCoord::isTrim()
{
    return m_function == eFunction_Trim;
}

CSimpleStitchIterator::CSimpleStitchIterator() : m_cursor(m_coordinates.begin()) {}

CSimpleStitchIterator::~CSimpleStitchIterator()
{
    for (CStitchCoord* coordinate : m_coordinates) {
        delete coordinate;
    }
}

void CSimpleStitchIterator::append(float x, float y, int function)
{
    m_coordinates.push_back(new CStitchCoord(function, x, y));
    // On an empty list the cursor equals end() and would stay there after the push, so it is set
    // anew.
    m_cursor = m_coordinates.begin();
}

IStitchCoord* CSimpleStitchIterator::current()
{
    return m_cursor == m_coordinates.end() ? nullptr : *m_cursor;
}

IStitchCoord* CSimpleStitchIterator::next()
{
    if (m_cursor == m_coordinates.end()) {
        return nullptr;
    }
    // Answers the coordinate under the cursor, then steps on; after the last one, current and next
    // answer null.
    return *m_cursor++;
}

bool CSimpleStitchIterator::getNextMove(signed char&, signed char&, int&)
{
    TCSI::assertionFailed(__FILE__, 85);
}

} // namespace UEPI
