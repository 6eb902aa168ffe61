#include "parameters/PARI/CRwParamSet.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CReadParamSet.h"

#include <vector>

namespace PARI {

namespace {

// The TEMP value of source with fall-through, which the caller must have given.
VariantConstPtr requiredTempValue(const ParameterConstPtr& source)
{
    TCSI_ASSERT(!source.isNull());
    VariantConstPtr value = source->getValue(CParameter::eTemporaryLayer, true);
    TCSI_ASSERT(!value.isNull());
    return value;
}

} // namespace

MMU_DEFINE_PAGED_POOLED_CLASS(CRwParamSet, __LINE__)

CRwParamSet::CRwParamSet(const IParameterSet& other)
{
    other.copyTo(*this);
}

CRwParamSet::CRwParamSet(const CRwParamSet& other) : IParameterSet(other)
{
    other.copyTo(*this);
}

CRwParamSet& CRwParamSet::operator=(const IParameterSet& other)
{
    other.copyTo(*this);
    return *this;
}

CRwParamSet& CRwParamSet::operator=(const CRwParamSet& other)
{
    return *this = static_cast<const IParameterSet&>(other);
}

void CRwParamSet::addParameter(const ParameterPtr& parameter)
{
    TCSI_ASSERT(!parameter.isNull());
    insert(parameter->clone());
}

void CRwParamSet::addParameter(CParameter* parameter)
{
    TCSI_ASSERT(parameter != nullptr);
    insert(ParameterPtr(parameter));
}

void CRwParamSet::insertParameter(const ParameterPtr& parameter)
{
    TCSI_ASSERT(!parameter.isNull());
    insert(parameter);
}

void CRwParamSet::merge(const IParameterSet& other, IParameterSet& replacedOut)
{
    checkResult(&other, replacedOut);
    getIntersection(other, replacedOut);
    CReadParamSet combined;
    other.getUnion(*this, combined);
    combined.copyTo(*this);
}

ParameterPtr CRwParamSet::getNext(Iterator& iterator) const
{
    return ParameterPtr(next(iterator));
}

ParameterPtr CRwParamSet::getParameter(std::uint16_t id) const
{
    return ParameterPtr(find(id));
}

ParameterPtr CRwParamSet::getParameterCopy(std::uint16_t id) const
{
    const CParameter* parameter = find(id);
    return parameter != nullptr ? parameter->clone() : ParameterPtr();
}

void CRwParamSet::applyUserValue(const ParameterConstPtr& source)
{
    const VariantConstPtr value = requiredTempValue(source);
    if (CParameter* target = find(source->getId())) {
        target->setUserValue(value->clone());
    }
}

void CRwParamSet::applyUserValues(const CRwParamSet& set)
{
    for (const auto& entry : contentOf(set)) {
        applyUserValue(entry.second);
    }
}

ParameterConstPtr CRwParamSet::applyTempValue(const ParameterConstPtr& source)
{
    const VariantConstPtr value = requiredTempValue(source);
    CParameter* target = find(source->getId());
    if (target == nullptr) {
        return ParameterConstPtr();
    }
    target->setTempValue(value->clone());
    return ParameterConstPtr(target);
}

void CRwParamSet::applyTempValues(const IParameterSet& set)
{
    for (const auto& entry : contentOf(set)) {
        applyTempValue(entry.second);
    }
}

void CRwParamSet::applyTempValues(const IParameterSet& set, CReadParamSet& changedOut)
{
    for (const auto& entry : contentOf(set)) {
        const ParameterConstPtr changed = applyTempValue(entry.second);
        if (!changed.isNull()) {
            changedOut.addParameter(changed);
        }
    }
}

ParameterConstPtr CRwParamSet::incrementTempValue(const ParameterConstPtr& source)
{
    const VariantConstPtr step = requiredTempValue(source);
    CParameter* target = find(source->getId());
    if (target == nullptr) {
        return ParameterConstPtr();
    }
    const VariantConstPtr current = target->getValue(CParameter::eTemporaryLayer, true);
    TCSI_ASSERT(!current.isNull());
    if (current->isNumeric() && step->isNumeric()) {
        target->setTempValue(current->add(step.get()));
    }
    return ParameterConstPtr(target);
}

void CRwParamSet::clearLayer(std::int32_t layer)
{
    for (const auto& entry : content()) {
        entry.second->clearLayer(layer);
    }
}

void CRwParamSet::clearLayer(std::int32_t layer, CReadParamSet& changedOut)
{
    for (const auto& entry : content()) {
        if (entry.second->clearLayer(layer)) {
            changedOut.addParameter(entry.second);
        }
    }
}

void CRwParamSet::clearLayer(std::int32_t layer, CReadParamSet& changedOut, std::uint32_t flagMask)
{
    for (const auto& entry : content()) {
        TCSI_ASSERT(!entry.second.isNull());
        if ((entry.second->getFlags() & flagMask) != 0 && entry.second->clearLayer(layer)) {
            changedOut.addParameter(entry.second);
        }
    }
}

void CRwParamSet::makeTempPermanent(CReadParamSet& changedOut)
{
    for (const auto& entry : content()) {
        CParameter& parameter = *entry.second;
        if (!parameter.hasLayerValue(CParameter::eTemporaryLayer)) {
            continue;
        }
        parameter.setUserValue(parameter.getValue(CParameter::eTemporaryLayer, true)->clone());
        changedOut.addParameter(entry.second);
    }
}

ParameterPtr CRwParamSet::takeParameter(std::uint16_t id)
{
    ParameterPtr parameter(find(id));
    // Leaves the set like a removed parameter: without the set's callback.
    removeParameter(id);
    return parameter;
}

} // namespace PARI
