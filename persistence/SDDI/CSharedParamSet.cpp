/*
 * Hands construction and assignment from another set to the read-only base class.
 */
#include "persistence/SDDI/CSharedParamSet.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SDDI {

MMU_DEFINE_PAGED_POOLED_CLASS(CSharedParamSet, __LINE__)

CSharedParamSet::CSharedParamSet(const PARI::IParameterSet& other) : PARI::CReadParamSet(other) {}

CSharedParamSet& CSharedParamSet::operator=(const PARI::IParameterSet& other)
{
    PARI::CReadParamSet::operator=(other);
    return *this;
}

CSharedParamSet& CSharedParamSet::operator=(const CSharedParamSet& other)
{
    // The cast selects the overload for the interface; without it this operator would call itself
    // without end.
    return *this = static_cast<const PARI::IParameterSet&>(other);
}

} // namespace SDDI
