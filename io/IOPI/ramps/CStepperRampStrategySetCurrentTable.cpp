#include "io/IOPI/ramps/CStepperRampStrategySetCurrentTable.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/ISerContext.h"

namespace IOPI {

void CStepperRampStrategySetCurrentTable::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName,
                                                          &SERI::creatorOf<CStepperRampStrategySetCurrentTable>);
}

void CStepperRampStrategySetCurrentTable::serialize(SERI::ISerContext& context)
{
    IStepperRampStrategy::serialize(context);
    SERI::addSimple(context, "TableIdx", m_tableIdx);
    SERI::CSimpleCollection<std::vector<std::int32_t>> table("Table", &m_values);
    context.addCollection(table);
}

void CStepperRampStrategySetCurrentTable::calculate(std::int32_t&, std::int32_t&, IStepperRampCB* callback)
{
    if (callback != nullptr) {
        callback->setCurrentTable(m_table, m_tableIdx, this);
    }
}

bool CStepperRampStrategySetCurrentTable::finishReading(std::string&)
{
    m_table.assign(m_values.begin(), m_values.end());
    return true;
}

} // namespace IOPI
