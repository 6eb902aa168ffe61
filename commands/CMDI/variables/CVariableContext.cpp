#include "commands/CMDI/variables/CVariableContext.h"

#include "commands/CMDI/variables/VariableConversions.h"

#include <algorithm>

namespace CMDI {

bool CCmdSession::CVariableContext::getVariable(const std::string& name, double& value) const
{
    auto found = m_variables.find(name);
    if (found == m_variables.end()) {
        return false;
    }
    value = found->second;
    return true;
}

bool CCmdSession::CVariableContext::getVariableLong(const std::string& name, std::int32_t& value) const
{
    double stored = 0;
    if (!getVariable(name, stored)) {
        return false;
    }
    value = static_cast<std::int32_t>(toLow32Bits(stored));
    return true;
}

bool CCmdSession::CVariableContext::hasValue(const std::string& name, double value) const
{
    double stored = 0;
    return getVariable(name, stored) && stored == value;
}

void CCmdSession::CVariableContext::setVariable(const std::string& name, double value)
{
    auto [slot, isNew] = m_variables.try_emplace(name, value);
    if (!isNew) {
        if (slot->second == value) {
            return;
        }
        slot->second = value;
    }
    // A copy, so that an observer may change the list; one removed meanwhile is not told.
    const std::vector<IVariableChangedCB*> observers = m_observers;
    for (IVariableChangedCB* observer : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
            observer->variableChanged(name, value);
        }
    }
}

void CCmdSession::CVariableContext::addObserver(IVariableChangedCB* observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) {
        m_observers.push_back(observer);
    }
}

void CCmdSession::CVariableContext::removeObserver(IVariableChangedCB* observer)
{
    std::erase(m_observers, observer);
}

} // namespace CMDI
