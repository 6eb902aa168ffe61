#include "stitch_processor/USP/CSegment.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "parameters/PARI/CRwParamSet.h"

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CSegment, __LINE__)

CSegment::CSegment(float x, float y, const std::string& title) : AAdvancedElement(x, y, title)
{
}

void CSegment::serialize(SERI::ISerContext&)
{
}

bool CSegment::isMirroredVertical(bool inherited)
{
    return inherited && getParent() != nullptr && getParent()->isMirroredVertical(true);
}

ElementPtr CSegment::makeDeepCopy() const
{
    ElementPtr copy(new CSegment(m_x, m_y, m_title));
    if (const PARI::CRwParamSet* properties = getProperties()) {
        copy->setProperties(*properties);
    }
    for (const AElement* child : m_children) {
        copy->addChild(child->makeDeepCopy());
    }
    return copy;
}

} // namespace USP
