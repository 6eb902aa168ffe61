/*
 * Keeps two tables that map a parameter id to a ready-made machine control link, one for control
 * links and one for state outputs, and answers look-ups from them. The content comes from the
 * built-in rows or from two parameter sets handed in; both ways empty the tables first, because
 * filling never replaces an id already present. A look-up hands out the operand held in the table,
 * so callers asking for the same id share one link until the next refill.
 */
#include "stitch_processor/USP/operands/CMachineDefaultFactory.h"

#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/operands/CMachineControlLink.h"
#include "stitch_processor/USP/operands/MachineDefaultTables.h"

namespace USP {

namespace {

// Converts a table number to the row's type. With 2.7, eBool gives true, eLong gives 2 because the
// cast cuts off the fraction, and the remaining types get the float as it is.
PARI::VariantPtr makeValue(PARI::CVariant::EType type, float value)
{
    switch (type) {
    case PARI::CVariant::eBool:
        return PARI::VariantPtr(new PARI::CVariant(value != 0.0f));
    case PARI::CVariant::eLong:
        return PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(value)));
    default:
        return PARI::VariantPtr(new PARI::CVariant(value));
    }
}

OperandPtr makeLink(const PARI::ParameterPtr& parameter)
{
    return OperandPtr(new CMachineControlLink(parameter));
}

template <std::size_t N>
void fill(std::map<std::uint32_t, OperandPtr>& table, const MachineDefaultRow (&rows)[N])
{
    for (const MachineDefaultRow& row : rows) {
        PARI::ParameterPtr parameter(new PARI::CParameter(row.id, makeValue(row.type, row.defaultValue),
                                                          makeValue(row.type, row.minValue),
                                                          makeValue(row.type, row.maxValue)));
        // An id already in the table keeps its link: of two rows with the same id, the first one
        // wins.
        table.emplace(row.id, makeLink(parameter));
    }
}

// Links to clones of the set's parameters, in ascending id order.
void fill(std::map<std::uint32_t, OperandPtr>& table, const PARI::IParameterSet& parameters)
{
    // The links are built on these clones, so a later change to the caller's parameters does not
    // reach the table.
    const PARI::CRwParamSet clones(parameters);
    PARI::IParameterSet::Iterator position;
    clones.begin(position);
    while (clones.hasNext(position)) {
        const PARI::ParameterPtr parameter = clones.getNext(position);
        table.emplace(parameter->getId(), makeLink(parameter));
    }
}

void collectIds(const std::map<std::uint32_t, OperandPtr>& table, PARI::CParamIdKeySet& ids)
{
    // Whatever the caller had in the set is dropped, so the result holds the ids of this one
    // table.
    ids.clear();
    for (const auto& entry : table) {
        ids.insert(static_cast<std::int32_t>(entry.first));
    }
}

OperandPtr lookUp(const std::map<std::uint32_t, OperandPtr>& table, std::uint32_t parameterId)
{
    const auto found = table.find(parameterId);
    // An absent id is a normal answer, given as a null operand.
    return found == table.end() ? OperandPtr() : found->second;
}

} // namespace

CMachineDefaultFactory::CMachineDefaultFactory()
{
    setUpDefaults();
}

CMachineDefaultFactory::~CMachineDefaultFactory()
{
    clearDefaults();
}

void CMachineDefaultFactory::getControlLinkIds(PARI::CParamIdKeySet& ids) const
{
    collectIds(m_controlLinks, ids);
}

void CMachineDefaultFactory::getStateOutputIds(PARI::CParamIdKeySet& ids) const
{
    collectIds(m_stateOutputs, ids);
}

OperandPtr CMachineDefaultFactory::getControlLink(std::uint32_t parameterId) const
{
    return lookUp(m_controlLinks, parameterId);
}

OperandPtr CMachineDefaultFactory::getStateOutput(std::uint32_t parameterId) const
{
    return lookUp(m_stateOutputs, parameterId);
}

void CMachineDefaultFactory::setDefaults(const PARI::IParameterSet& controlLinks,
                                         const PARI::IParameterSet& stateOutputs)
{
    // Without this, ids already in the tables would keep their old links, since fill only adds
    // missing ones.
    clearDefaults();
    fill(m_controlLinks, controlLinks);
    fill(m_stateOutputs, stateOutputs);
}

void CMachineDefaultFactory::setUpDefaults()
{
    clearDefaults();
    setUpControlLinks();
    setUpStateOutputs();
}

void CMachineDefaultFactory::clearDefaults()
{
    m_controlLinks.clear();
    m_stateOutputs.clear();
}

void CMachineDefaultFactory::setUpControlLinks()
{
    fill(m_controlLinks, kMachineControlLinks);
}

void CMachineDefaultFactory::setUpStateOutputs()
{
    fill(m_stateOutputs, kMachineStateOutputs);
}

} // namespace USP
