/*
 * Hands out the designs of one chain in order, then null; counting starts from the first design
 * and leaves the cursor where it is.
 */
#include "machine/UEPExp/CDesignIterator.h"

#include "machine/UEPExp/CDesign.h"

namespace UEPExp {

int CDesignIterator::getCount()
{
    int count = 0;
    for (const CDesign* design = m_first; design != nullptr; design = design->next) {
        ++count;
    }
    return count;
}

UEPI::IDesign* CDesignIterator::current()
{
    return m_cursor;
}

UEPI::IDesign* CDesignIterator::next()
{
    CDesign* design = m_cursor;
    if (m_cursor != nullptr) {
        m_cursor = m_cursor->next;
    }
    return design;
}

} // namespace UEPExp
