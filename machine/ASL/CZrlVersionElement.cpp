/*
 * Streams the three revisions of a firmware release as named text values, hardware first, with one
 * function for both loading and storing.
 */
#include "machine/ASL/CZrlVersionElement.h"

#include "serialisation/SERI/AddSimple.h"

namespace ASL {

void CZrlVersionElement::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ZRLHardwarerevision", m_hardwareRevision);
    SERI::addSimple(context, "ZRLBootloaderrevision", m_bootloaderRevision);
    SERI::addSimple(context, "ZRLApplicationrevision", m_applicationRevision);
}

} // namespace ASL
