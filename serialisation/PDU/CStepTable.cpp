#include "serialisation/PDU/CStepTable.h"

#include "serialisation/PDU/CStepTableRow.h"
#include "serialisation/PDU/PduTrace.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/ISerContext.h"

#include <cmath>
#include <string>

namespace PDU {

void CStepTable::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName, &SERI::creatorOf<CStepTable>);
}

CStepTable::CStepTable() = default;

CStepTable::~CStepTable()
{
    deleteRows();
}

void CStepTable::serialize(SERI::ISerContext& context)
{
    SERI::CComplexCollection<std::vector<CStepTableRow*>> table("Table", &m_rows, &SERI::CGlobalFactory::instance());
    context.addCollection(table);
}

bool CStepTable::prepare()
{
    if (m_prepared) {
        return m_positionToStep.size() != 0;
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const CStepTableRow& row = *m_rows[i];
        if (!std::isfinite(row.getPositionMm())) {
            // A NaN key would answer itself for every lookup (see NOTE 1).
            g_trace.line(TCSI::kTraceError, "CStepTable " + std::to_string(m_objectId) + ": row " + std::to_string(i) +
                                                " (Step " + std::to_string(row.getStep()) +
                                                ") has no usable PositionMm and is left out");
            continue;
        }
        m_positionToStep.insert(row.getPositionMm(), row.getStep());
        m_stepToPosition.insert(row.getStep(), row.getPositionMm());
    }
    m_positionToStep.sort();
    m_stepToPosition.sort();
    deleteRows();
    m_prepared = true;
    if (m_positionToStep.size() == 0) {
        g_trace.line(TCSI::kTraceError,
                     "CStepTable " + std::to_string(m_objectId) + ": the table holds no rows; lookups answer nothing");
        return false;
    }
    return true;
}

bool CStepTable::findByPosition(double& positionMm, std::int32_t& step) const
{
    if (!m_prepared) {
        return false;
    }
    const auto* entry = m_positionToStep.findNearest(positionMm);
    if (entry == nullptr) {
        return false;
    }
    positionMm = entry->first;
    step = entry->second;
    return true;
}

bool CStepTable::findByStep(std::int32_t& step, double& positionMm) const
{
    if (!m_prepared) {
        return false;
    }
    const auto* entry = m_stepToPosition.findNearest(step);
    if (entry == nullptr) {
        return false;
    }
    step = entry->first;
    positionMm = entry->second;
    return true;
}

void CStepTable::deleteRows()
{
    for (CStepTableRow* row : m_rows) {
        delete row;
    }
    m_rows.clear();
}

} // namespace PDU

// NOTE 1: The map's nearest-key search compares keys with < and >, both false against NaN, so a
// NaN key met on the way is taken as an exact hit and a lookup by position could answer a NaN
// position. Infinite positions are left out as well: the distance to them is infinite on one
// side and NaN when the lookup asks for an infinite position itself.
