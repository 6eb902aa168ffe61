/*
 * Reads and writes one calibration row as Step, then PositionMm, and enters the class with the
 * global factory under its type name.
 */
#include "serialisation/PDU/CStepTableRow.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

namespace PDU {

void CStepTableRow::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName, &SERI::creatorOf<CStepTableRow>);
}

void CStepTableRow::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Step", m_step);
    SERI::addSimple(context, "PositionMm", m_positionMm);
}

} // namespace PDU
