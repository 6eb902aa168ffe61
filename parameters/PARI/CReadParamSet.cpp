#include "parameters/PARI/CReadParamSet.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/TCSI/assertionFailed.h"

namespace PARI {

MMU_DEFINE_PAGED_POOLED_CLASS(CReadParamSet, __LINE__)

CReadParamSet::CReadParamSet(const IParameterSet& other)
{
    share(other);
    setObjectId(other.getObjectId());
}

CReadParamSet::CReadParamSet(const CReadParamSet& other) : IParameterSet(other)
{
    share(other);
    setObjectId(other.getObjectId());
}

CReadParamSet& CReadParamSet::operator=(const IParameterSet& other)
{
    if (&other != this) {
        clear();
        share(other);
    }
    return *this;
}

CReadParamSet& CReadParamSet::operator=(const CReadParamSet& other)
{
    return *this = static_cast<const IParameterSet&>(other);
}

void CReadParamSet::share(const IParameterSet& other)
{
    for (const auto& entry : contentOf(other)) {
        insert(entry.second);
    }
}

void CReadParamSet::addParameter(const ParameterPtr& parameter)
{
    TCSI_ASSERT(!parameter.isNull());
    insert(parameter);
}

void CReadParamSet::addParameter(const CParameter* parameter)
{
    TCSI_ASSERT(parameter != nullptr);
    // The view never changes its parameters; it only registers its callback on them, which is
    // bookkeeping of the parameter and not its value.
    insert(ParameterPtr(const_cast<CParameter*>(parameter)));
}

void CReadParamSet::addParameter(const ParameterConstPtr& parameter)
{
    TCSI_ASSERT(!parameter.isNull());
    addParameter(parameter.get());
}

void CReadParamSet::merge(const IParameterSet& other, IParameterSet& replacedOut)
{
    checkResult(&other, replacedOut);
    getIntersection(other, replacedOut);
    CReadParamSet combined;
    other.getUnion(*this, combined);
    *this = combined;
}

ParameterConstPtr CReadParamSet::getNext(Iterator& iterator) const
{
    return ParameterConstPtr(next(iterator));
}

ParameterConstPtr CReadParamSet::getParameter(std::uint16_t id) const
{
    return ParameterConstPtr(find(id));
}

} // namespace PARI
