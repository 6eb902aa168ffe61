#pragma once
// The variables of one script run: named numbers that commands set, compare, wait for and compute
// with, and the observers told of every change. Names are exact and case-sensitive. Thread: the
// session's; observers are called on the thread that sets the variable. Owned by its session.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdContext.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace CMDI {

class CCmdSession::CVariableContext : public ICmdContext {
public:
    class IVariableChangedCB {
    public:
        virtual ~IVariableChangedCB() = default;
        virtual void variableChanged(const std::string& name, double value) = 0;
    };

    CVariableContext() = default;
    CVariableContext(const CVariableContext&) = delete;
    CVariableContext& operator=(const CVariableContext&) = delete;

    // True, with value set, when the variable exists; value is left alone otherwise.
    bool getVariable(const std::string& name, double& value) const;
    // As getVariable, the value truncated toward zero to a 32-bit whole number (its low 32 bits
    // when it does not fit).
    bool getVariableLong(const std::string& name, std::int32_t& value) const;
    // True when the variable exists and holds exactly the value.
    bool hasValue(const std::string& name, double value) const;
    // Every variable with its value, ordered by name.
    const std::map<std::string, double>& getVariables() const { return m_variables; }
    // Creates or changes the variable. When it is new or its value differs, every observer is
    // told, in the order they were added, before the call returns.
    void setVariable(const std::string& name, double value);

    // An observer is listed once; it may add or remove observers while it is being told.
    void addObserver(IVariableChangedCB* observer);
    void removeObserver(IVariableChangedCB* observer);

private:
    std::map<std::string, double> m_variables;
    // Borrowed.
    std::vector<IVariableChangedCB*> m_observers;
};

} // namespace CMDI
