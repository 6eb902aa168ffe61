#include "stitch_processor/USP/CCombination.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "parameters/PARI/CParamIdKeySet.h"

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CCombination, __LINE__)

namespace {

OperandPtr machineLink(const AElement::MachineLinkMap& links, std::int32_t id)
{
    const auto found = links.find(static_cast<std::uint32_t>(id));
    return found == links.end() ? OperandPtr() : found->second;
}

void insertMachineKeys(const AElement::MachineLinkMap& links, PARI::CParamIdKeySet& keys)
{
    for (const auto& [id, link] : links) {
        keys.insert(static_cast<std::int32_t>(id));
    }
}

} // namespace

OperandPtr CCombination::getControlInput(std::int32_t id) const
{
    OperandPtr own = AAdvancedElement::getControlInput(id);
    return own.isNull() ? machineLink(m_machineControlInputs, id) : own;
}

OperandPtr CCombination::getStateOutput(std::int32_t id) const
{
    OperandPtr own = AAdvancedElement::getStateOutput(id);
    return own.isNull() ? machineLink(m_machineStateOutputs, id) : own;
}

void CCombination::getMachineControlInputKeys(PARI::CParamIdKeySet& keys)
{
    insertMachineKeys(m_machineControlInputs, keys);
}

void CCombination::getMachineStateOutputKeys(PARI::CParamIdKeySet& keys)
{
    insertMachineKeys(m_machineStateOutputs, keys);
}

} // namespace USP
