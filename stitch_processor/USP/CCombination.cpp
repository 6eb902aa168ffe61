#include "stitch_processor/USP/CCombination.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "parameters/PARI/CRwParamSet.h"

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CCombination, __LINE__)

CCombination::CCombination(float x, float y, const std::string& title) : AAdvancedElement(x, y, title)
{
}

void CCombination::serialize(SERI::ISerContext&)
{
}

bool CCombination::isMirroredVertical(bool inherited)
{
    return inherited && getParent() != nullptr && getParent()->isMirroredVertical(true);
}

ElementPtr CCombination::makeDeepCopy() const
{
    ElementPtr copy(new CCombination(m_x, m_y, m_title));
    if (const PARI::CRwParamSet* properties = getProperties()) {
        copy->setProperties(*properties);
    }
    for (const AElement* child : m_children) {
        copy->addChild(child->makeDeepCopy());
    }
    return copy;
}

} // namespace USP
