#include "io/VFM/CKeyStateReflectorRegistry.h"

#include "io/VFM/CKeyCodeHandler.h"
#include "io/VFM/CKeyCodeMap.h"
#include "io/VFM/CKeyCodeMapEntry.h"
#include "io/VFM/CKeyStateReflector.h"
#include "io/VFM/VirtualFunctionCodes.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace VFM {

namespace {

bool contains(const std::vector<CKeyStateReflector*>& list, const CKeyStateReflector* reflector)
{
    return std::find(list.begin(), list.end(), reflector) != list.end();
}

void hand(CKeyStateReflector& reflector, std::uint16_t keyCode, bool pressed)
{
    if (pressed) {
        reflector.onKeyPressed(keyCode);
    } else {
        reflector.onKeyReleased(keyCode);
    }
}

} // namespace

CKeyStateReflectorRegistry::CKeyStateReflectorRegistry(std::uint16_t keyCode, CKeyCodeHandler& handler)
{
    const CKeyCodeMap& map = CKeyCodeMap::getInstance();
    const bool sendCurrent =
        map.isKeyOfFunction(eFunctionService, keyCode) || map.isKeyOfFunction(eFunctionCalibration, keyCode);
    handler.registerKeyCode(keyCode, true, sendCurrent);
}

void CKeyStateReflectorRegistry::onKeyPressed(std::uint16_t keyCode)
{
    onKey(keyCode, true);
}

void CKeyStateReflectorRegistry::onKeyReleased(std::uint16_t keyCode)
{
    onKey(keyCode, false);
}

// Among the prioritised reflectors the first in list order stays unless a later one both excludes
// it and has a strictly higher priority; exclusion is looked up in the later one's list only.
// A callback may register or unregister while the event is handed on (a one-shot wait ends
// itself), so the lists are walked as copies and a reflector taken out meanwhile gets nothing.
void CKeyStateReflectorRegistry::onKey(std::uint16_t keyCode, bool pressed)
{
    const List unprioritised = m_unprioritised;
    for (CKeyStateReflector* reflector : unprioritised) {
        if (contains(m_unprioritised, reflector)) {
            hand(*reflector, keyCode, pressed);
        }
    }
    if (m_prioritised.empty()) {
        return;
    }
    List selection{m_prioritised.front()};
    selection.front()->setTouched(false);
    for (auto candidate = m_prioritised.begin() + 1; candidate != m_prioritised.end(); ++candidate) {
        (*candidate)->setTouched(false);
        bool conflict = false;
        for (CKeyStateReflector*& chosen : selection) {
            if (CKeyStateReflector::excludes(*candidate, chosen)) {
                conflict = true;
                if (CKeyStateReflector::hasHigherPriority(*candidate, chosen)) {
                    chosen = *candidate;
                }
            }
        }
        if (!conflict) {
            selection.push_back(*candidate);
        }
    }
    for (CKeyStateReflector* reflector : selection) {
        if (!reflector->isTouched() && contains(m_prioritised, reflector)) {
            hand(*reflector, keyCode, pressed);
        }
    }
}

bool CKeyStateReflectorRegistry::add(CKeyStateReflector* reflector)
{
    TCSI_ASSERT(reflector != nullptr);
    List& list = listOf(*reflector);
    if (contains(list, reflector)) {
        return false;
    }
    list.push_back(reflector);
    return true;
}

bool CKeyStateReflectorRegistry::remove(CKeyStateReflector* reflector)
{
    TCSI_ASSERT(reflector != nullptr);
    List& list = listOf(*reflector);
    auto found = std::find(list.begin(), list.end(), reflector);
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

CKeyStateReflectorRegistry::List& CKeyStateReflectorRegistry::listOf(const CKeyStateReflector& reflector)
{
    return reflector.getEntry().getPriority() == 0 ? m_unprioritised : m_prioritised;
}

} // namespace VFM
