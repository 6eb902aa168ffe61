/*
 * Counts references from 0, so the release that matches a lone addRef deletes the operator, which
 * must therefore come from new.
 */
#include "persistence/PLAI/IInstanceUpdateOperator.h"

#include "framework/OSSI/IOSServiceMGR.h"

namespace PLAI {

void IInstanceUpdateOperator::addRef()
{
    OSSI::incrementCounter(&m_refCount);
}

void IInstanceUpdateOperator::release()
{
    if (OSSI::decrementCounter(&m_refCount) == 0) {
        delete this;
    }
}

} // namespace PLAI
