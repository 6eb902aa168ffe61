/*
 * Loads the optional table and answers lookups in both directions from its rows. Serialising fills
 * m_table, prepare then decides whether it can be used, and the lookups go by the resulting flag,
 * so a table read by other means also needs prepare before it answers.
 */
#include "drives/FFYZB2/CFFYStepperAdjustment.h"

#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/PDU/CStepTable.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/ISerContext.h"

namespace FFYZB2 {

void CFFYStepperAdjustment::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kClassName, &SERI::creatorOf<CFFYStepperAdjustment>);
}

CFFYStepperAdjustment::CFFYStepperAdjustment() = default;

CFFYStepperAdjustment::~CFFYStepperAdjustment() = default;

void CFFYStepperAdjustment::serialize(SERI::ISerContext& context)
{
    SERI::CComplexAttribute table("FFYStepperAdjustmentTable", &m_table, &SERI::CGlobalFactory::instance());
    context.addComplex(table);
}

void CFFYStepperAdjustment::load()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr || !persistence->hasClass(kClassName)) {
        return;
    }
    if (persistence->loadObject(*this, kClassName)) {
        prepare();
    }
}

bool CFFYStepperAdjustment::prepare()
{
    // The null test comes first, so m_loaded is true only with a table present; the lookups
    // dereference m_table on that ground.
    m_loaded = m_table != nullptr && m_table->prepare();
    return m_loaded;
}

bool CFFYStepperAdjustment::stepsToMm(std::int32_t& steps, double& mm) const
{
    return m_loaded && m_table->findByStep(steps, mm);
}

bool CFFYStepperAdjustment::mmToSteps(double& mm, std::int32_t& steps) const
{
    return m_loaded && m_table->findByPosition(mm, steps);
}

} // namespace FFYZB2
