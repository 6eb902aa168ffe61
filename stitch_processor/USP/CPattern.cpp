#include "stitch_processor/USP/CPattern.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "parameters/PARI/CRwParamSet.h"

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CPattern, __LINE__)

CPattern::CPattern(float x, float y, const std::string& title) : AAdvancedElement(x, y, title)
{
}

void CPattern::serialize(SERI::ISerContext&)
{
}

bool CPattern::isMirroredVertical(bool inherited)
{
    return inherited && getParent() != nullptr && getParent()->isMirroredVertical(true);
}

ElementPtr CPattern::makeDeepCopy() const
{
    ElementPtr copy(new CPattern(m_x, m_y, m_title));
    if (const PARI::CRwParamSet* properties = getProperties()) {
        copy->setProperties(*properties);
    }
    for (const AElement* child : m_children) {
        copy->addChild(child->makeDeepCopy());
    }
    return copy;
}

} // namespace USP
