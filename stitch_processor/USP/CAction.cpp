#include "stitch_processor/USP/CAction.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "parameters/PARI/CRwParamSet.h"
#include "stitch_processor/USP/CElementVector.h"
#include "stitch_processor/USP/CFloatPoint.h"

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CAction, __LINE__)

CAction::CAction(float x, float y, bool generated) : AElement(x, y), m_generated(generated)
{
}

void CAction::serialize(SERI::ISerContext&)
{
}

void CAction::collectActions(CElementVector& actions)
{
    actions.append(this);
}

void CAction::getEndPoint(CFloatPoint& point) const
{
    point = CFloatPoint{m_x, m_y};
}

void CAction::getStartPoint(CFloatPoint& point) const
{
    point = CFloatPoint{m_x, m_y};
}

ElementPtr CAction::makeDeepCopy() const
{
    CAction* copy = new CAction(m_x, m_y, false);
    ElementPtr held(copy);
    if (const PARI::CRwParamSet* properties = getProperties()) {
        copy->setProperties(*properties);
    }
    copy->m_ffx = m_ffx;
    return held;
}

} // namespace USP
