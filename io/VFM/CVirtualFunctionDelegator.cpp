#include "io/VFM/CVirtualFunctionDelegator.h"

#include "io/VFM/CKeyCodeHandler.h"
#include "io/VFM/CKeyCodeMapEntry.h"
#include "io/VFM/CKeyStateReflector.h"
#include "io/VFM/IVirtualFunctionCB.h"

#include <algorithm>

namespace VFM {

CVirtualFunctionDelegator::CVirtualFunctionDelegator(const CKeyCodeMapEntry& entry, RegistryTable& table,
                                                     CKeyCodeHandler& handler)
    : m_entry(entry), m_registries(table), m_handler(handler)
{
    for (std::uint16_t keyCode : entry.getKeyCodes()) {
        m_reflectors.push_back(std::make_unique<CKeyStateReflector>(entry, keyCode, this));
    }
}

CVirtualFunctionDelegator::~CVirtualFunctionDelegator() = default;

void CVirtualFunctionDelegator::evaluate()
{
    if (!isActivated() || m_callbacks.empty()) {
        return;
    }
    IVirtualFunctionCB* top = m_callbacks.back();
    CKeyCodeHandler::requestAudioFeedback(m_reflectors.front()->isPressed());
    top->onVirtualFunction();
}

bool CVirtualFunctionDelegator::addCallback(IVirtualFunctionCB* callback)
{
    m_callbacks.push_back(callback);
    if (m_callbacks.size() != 1) {
        return true;
    }
    bool answer = true;
    for (const std::unique_ptr<CKeyStateReflector>& reflector : m_reflectors) {
        answer = reflector->activate(m_registries, m_handler);
        if (!answer) {
            break;
        }
    }
    return answer;
}

bool CVirtualFunctionDelegator::removeCallback(IVirtualFunctionCB* callback)
{
    if (m_callbacks.empty()) {
        return true;
    }
    // From the top down: a callback registered twice leaves its later place first.
    auto found = std::find(m_callbacks.rbegin(), m_callbacks.rend(), callback);
    if (found == m_callbacks.rend()) {
        return true;
    }
    m_callbacks.erase(std::next(found).base());
    if (!m_callbacks.empty()) {
        return true;
    }
    bool answer = true;
    for (const std::unique_ptr<CKeyStateReflector>& reflector : m_reflectors) {
        answer = reflector->deactivate(m_registries);
        if (!answer) {
            break;
        }
    }
    return answer;
}

bool CVirtualFunctionDelegator::isActivated() const
{
    if (m_reflectors.empty()) {
        return false;
    }
    if (m_reflectors.size() == 1) {
        return m_reflectors.front()->isPressed() == m_entry.isActivationOnPressed();
    }
    return std::all_of(m_reflectors.begin(), m_reflectors.end(),
                       [](const std::unique_ptr<CKeyStateReflector>& reflector) { return reflector->isPressed(); });
}

} // namespace VFM

// NOTE 1: A client that removes its callback may be deleted right after. The stack used to give up
// only its top, so a callback removed from below the top stayed and would be called after its
// owner was gone; it is now taken out from wherever it stands, and the callbacks above it keep
// their order.
