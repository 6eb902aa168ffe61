/*
 * Holds operands by parameter id as raw pointers with counted references: a path that adds an
 * entry takes a reference, and a path that drops one releases it. Reading does this in two steps,
 * as the streamed map first creates the entries and the references are taken afterwards. Copying a
 * map shares its operands instead of cloning them, so a change to an operand shows in both maps.
 * The operand factory has to be set before the map is streamed.
 */
#include "stitch_processor/USP/operands/COperandMap.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamIdKeySet.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/operands/IOperandFactory.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <string>

namespace USP {

COperandMap::COperandMap(const COperandMap& other) : SERI::IComplexType(other)
{
    assign(other);
}

COperandMap& COperandMap::operator=(const COperandMap& other)
{
    if (this != &other) {
        assign(other);
    }
    return *this;
}

COperandMap::~COperandMap()
{
    clear();
}

SERI::IInputStreamer& COperandMap::readFrom(SERI::IInputStreamer& streamer)
{
    // Old entries must go before reading; any left over would get a second reference in the loop
    // below and never be freed.
    clear();
    SERI::IComplexType::readFrom(streamer);
    // The map attribute stored the operands it created without a reference.
    for (auto& entry : m_entries) {
        entry.second->addRef();
    }
    return streamer;
}

void COperandMap::serialize(SERI::ISerContext& context)
{
    TCSI_ASSERT(m_operandFactory != nullptr);
    // The wrapper works directly on m_entries, so reading puts the new operands straight into the
    // map, still uncounted until readFrom continues.
    SERI::CComplexMap<std::map<std::uint32_t, IOperand*>> entries(m_name.c_str(), &m_entries, m_operandFactory);
    context.addCollection(entries);
}

void COperandMap::assign(const COperandMap& other)
{
    // With the same map on both sides, clear() would release and drop the very entries that are to
    // be copied.
    if (this == &other) {
        return;
    }
    clear();
    m_name = other.m_name;
    m_objectId = other.m_objectId;
    m_operandFactory = other.m_operandFactory;
    for (const auto& entry : other.m_entries) {
        entry.second->addRef();
        m_entries.emplace(entry.first, entry.second);
    }
}

void COperandMap::setOperand(std::uint32_t id, IOperand* operand)
{
    if (operand == nullptr) {
        return;
    }
    // Taken first, so that replacing an operand by itself does not free it.
    operand->addRef();
    // emplace does not overwrite, so the old entry has to be gone first. Setting an operand again
    // under its own id takes its count from 1 to 2 and back to 1.
    removeOperand(id);
    m_entries.emplace(id, operand);
}

void COperandMap::setOperand(std::uint32_t id, const OperandPtr& operand)
{
    setOperand(id, operand.get());
}

void COperandMap::removeOperand(std::uint32_t id)
{
    auto found = m_entries.find(id);
    if (found == m_entries.end()) {
        return;
    }
    IOperand* operand = found->second;
    // The entry goes before the release, which may destroy the operand, so the map never holds a
    // dangling pointer.
    m_entries.erase(found);
    operand->release();
}

// No reference is taken for the caller: the pointer is good only while this map or another holder
// keeps the operand.
IOperand* COperandMap::findOperand(std::uint32_t id) const
{
    auto found = m_entries.find(id);
    return found == m_entries.end() ? nullptr : found->second;
}

OperandPtr COperandMap::getOperand(std::uint32_t id) const
{
    return OperandPtr(findOperand(id));
}

void COperandMap::clear()
{
    std::map<std::uint32_t, IOperand*> entries;
    // The map is already empty when the operands are released, so code run by a release cannot
    // meet a half-cleared map.
    entries.swap(m_entries);
    for (auto& entry : entries) {
        entry.second->release();
    }
}

bool COperandMap::getParameterIds(PARI::CParamIdKeySet& ids) const
{
    ids.clear();
    bool consistent = true;
    for (const auto& entry : m_entries) {
        IOperand* operand = entry.second;
        if (operand == nullptr || operand->getOperandType() != IOperand::ePropertyOperation) {
            const std::string text = "COperandMap::getParameterIds()  the reference property " +
                                     std::to_string(entry.first) + " is not a property operation";
            g_trace.line(TCSI::kTraceError, text.c_str());
            consistent = false;
            continue;
        }
        PARI::ParameterPtr parameter = operand->getParameter();
        // A property operation whose parameter is not found adds no id, yet does not make the
        // answer false. The id inserted is the parameter's own and may differ from the entry's
        // key.
        if (!parameter.isNull()) {
            ids.insert(parameter->getId());
        }
    }
    return consistent;
}

std::vector<std::uint32_t> COperandMap::getIds() const
{
    std::vector<std::uint32_t> ids;
    ids.reserve(m_entries.size());
    for (const auto& entry : m_entries) {
        ids.push_back(entry.first);
    }
    return ids;
}

void COperandMap::setOwnerElement(const ElementPtr& element)
{
    // A null element is passed on as well; it makes property operations forget what they resolved.
    for (auto& entry : m_entries) {
        entry.second->setOwnerElement(element);
    }
}

} // namespace USP
