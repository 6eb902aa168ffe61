#include "stitch_processor/USP/supply/CPatternReference.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "stitch_processor/USP/elements/CPattern.h"

#include <memory>

namespace USP {

CPatternReference::CPatternReference() : SERI::IReference("PatternReference", "Pattern") {}

SERI::IComplexType* CPatternReference::getTarget() const
{
    return m_pattern.get();
}

SERI::IComplexType* CPatternReference::createTarget()
{
    TCSI_ASSERT(m_factory != nullptr);
    std::unique_ptr<SERI::IComplexType> made = m_factory->create("Pattern");
    TCSI_ASSERT(dynamic_cast<CPattern*>(made.get()) != nullptr);
    return made.release();
}

void CPatternReference::setTarget(SERI::IComplexType* target)
{
    if (target == nullptr) {
        m_pattern = ElementPtr();
        SERI::IReference::setTarget(nullptr);
        return;
    }
    auto* pattern = dynamic_cast<CPattern*>(target);
    TCSI_ASSERT(pattern != nullptr);
    m_pattern = ElementPtr(pattern);
    SERI::IReference::setTarget(target);
}

} // namespace USP
