#include "io/VFM/CKeyStateReflector.h"

#include "io/VFM/CKeyCodeMapEntry.h"
#include "io/VFM/CKeyStateReflectorRegistry.h"
#include "io/VFM/CVirtualFunctionDelegator.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace VFM {

CKeyStateReflector::CKeyStateReflector(const CKeyCodeMapEntry& entry, std::uint16_t keyCode,
                                       CVirtualFunctionDelegator* delegator)
    : m_entry(entry), m_keyCode(keyCode), m_delegator(delegator)
{
    TCSI_ASSERT(delegator != nullptr);
}

void CKeyStateReflector::onKeyPressed(std::uint16_t keyCode)
{
    onKey(keyCode, true);
}

void CKeyStateReflector::onKeyReleased(std::uint16_t keyCode)
{
    onKey(keyCode, false);
}

void CKeyStateReflector::onKey(std::uint16_t keyCode, bool pressed)
{
    m_touched = true;
    if (keyCode == m_keyCode) {
        m_pressed = pressed;
    }
    m_delegator->evaluate();
}

bool CKeyStateReflector::activate(RegistryTable& table, CKeyCodeHandler& handler)
{
    std::unique_ptr<CKeyStateReflectorRegistry>& registry = table[m_keyCode];
    if (registry == nullptr) {
        registry = std::make_unique<CKeyStateReflectorRegistry>(m_keyCode, handler);
    }
    return registry->add(this);
}

bool CKeyStateReflector::deactivate(RegistryTable& table)
{
    auto found = table.find(m_keyCode);
    return found != table.end() && found->second->remove(this);
}

bool CKeyStateReflector::hasHigherPriority(const CKeyStateReflector* a, const CKeyStateReflector* b)
{
    TCSI_ASSERT(a != nullptr && b != nullptr);
    return a->m_entry.getPriority() > b->m_entry.getPriority();
}

bool CKeyStateReflector::excludes(const CKeyStateReflector* a, const CKeyStateReflector* b)
{
    TCSI_ASSERT(a != nullptr && b != nullptr);
    const std::vector<std::uint16_t>& excluded = a->m_entry.getXorFunctions();
    return std::find(excluded.begin(), excluded.end(), b->m_entry.getVirtualFunctionCode()) != excluded.end();
}

} // namespace VFM
