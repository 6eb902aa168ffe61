/*
 * Streams one entry as three named integers, with one serialize for both directions; registering
 * its creator lets the global factory build entries by type name.
 */
#include "serialisation/PDU/CAdjustmentTableEntry.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

namespace PDU {

void CAdjustmentTableEntry::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName, &SERI::creatorOf<CAdjustmentTableEntry>);
}

void CAdjustmentTableEntry::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Index", m_index);
    SERI::addSimple(context, "InValue", m_inValue);
    SERI::addSimple(context, "OutValue", m_outValue);
}

} // namespace PDU
