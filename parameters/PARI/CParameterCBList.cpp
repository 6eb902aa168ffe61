/*
 * Holds bare callback pointers without owning them, so a holder has to remove itself before it is
 * destroyed. Add and remove search the list linearly, and notify relies on the same search during
 * its walk.
 */
#include "parameters/PARI/CParameterCBList.h"

#include <algorithm>

namespace PARI {

void CParameterCBList::add(CParameter::CParameterCB* callback)
{
    if (callback != nullptr && !contains(callback)) {
        m_callbacks.push_back(callback);
    }
}

void CParameterCBList::remove(CParameter::CParameterCB* callback)
{
    auto found = std::find(m_callbacks.begin(), m_callbacks.end(), callback);
    if (found != m_callbacks.end()) {
        m_callbacks.erase(found);
    }
}

bool CParameterCBList::contains(const CParameter::CParameterCB* callback) const
{
    return std::find(m_callbacks.begin(), m_callbacks.end(), callback) != m_callbacks.end();
}

void CParameterCBList::notify(CParameter* parameter) const
{
    // A walk over a copy: callbacks may register or unregister while they are called.
    const std::vector<CParameter::CParameterCB*> callbacks = m_callbacks;
    for (CParameter::CParameterCB* callback : callbacks) {
        // The copy may still hold a callback that an earlier one removed and perhaps destroyed. If
        // A removes B, the live list no longer contains B and its pointer stays untouched.
        if (contains(callback)) {
            callback->onParameterChanged(parameter);
        }
    }
}

} // namespace PARI
