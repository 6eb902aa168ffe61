#include "io/VFM/CKeyCodeMapEntry.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/ISerContext.h"

#include <utility>

namespace VFM {

CKeyCodeMapEntry::CKeyCodeMapEntry(std::uint16_t functionCode, bool activationOnPressed,
                                   std::vector<std::uint16_t> keyCodes, std::uint16_t priority,
                                   std::vector<std::uint16_t> xorFunctions)
    : m_functionCode(functionCode), m_activationOnPressed(activationOnPressed), m_keyCodes(std::move(keyCodes)),
      m_priority(priority), m_xorFunctions(std::move(xorFunctions))
{
}

void CKeyCodeMapEntry::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Priority", m_priority);
    SERI::addSimple(context, "ActivationOnPressed", m_activationOnPressed);
    SERI::CSimpleCollection<std::vector<std::uint16_t>> keyCodes("KeyCode", &m_keyCodes);
    context.addCollection(keyCodes);
    SERI::addSimple(context, "VirtualFunctionCode", m_functionCode);
    SERI::CSimpleCollection<std::vector<std::uint16_t>> xorFunctions("XOR_Functions", &m_xorFunctions);
    context.addCollection(xorFunctions);
}

} // namespace VFM
