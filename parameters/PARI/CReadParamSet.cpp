#include "parameters/PARI/CReadParamSet.h"

#include "framework/MMU/CPagedPool.h"
#include "messaging/TCSI/assertionFailed.h"

#include <new>

namespace PARI {

namespace {

MMU::CPagedPool& pool()
{
    // Never destroyed: sets may be static objects released while the process exits.
    alignas(MMU::CPagedPool) static unsigned char storage[sizeof(MMU::CPagedPool)];
    static MMU::CPagedPool* sets = new (storage) MMU::CPagedPool(sizeof(CReadParamSet));
    return *sets;
}

} // namespace

void* CReadParamSet::operator new(std::size_t size)
{
    TCSI_ASSERT(size == sizeof(CReadParamSet));
    return pool().allocate();
}

void CReadParamSet::operator delete(void* block)
{
    pool().deallocate(block);
}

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
