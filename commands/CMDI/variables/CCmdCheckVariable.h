#pragma once
// Waits until the session variable "Name" holds exactly "Value" (double equality: 0.999999 is not
// 1). It checks when run and again at every change of the variable; "TimeoutMs" 0 checks once,
// above 0 waits that long at most, below 0 without limit. Without session variables, or when the
// time-out expires, it fails.
// Thread: as every command; changes and the time-out arrive on the session's thread.
#include "commands/CMDI/variables/AVariableCondition.h"

#include <cstdint>
#include <string>

namespace CMDI {

class CCmdCheckVariable : public AVariableCondition {
public:
    static constexpr const char* kClassName = "CCmdCheckVariable";
    static void registerClass();

    CCmdCheckVariable();
    ~CCmdCheckVariable() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": whole number; "Name": text; "Value": number.
    void serialize(SERI::ISerContext& context) override;

    void variableChanged(const std::string& name, double value) override;

protected:
    void doExecute() override;

private:
    std::int32_t m_timeoutMs = 0;
    std::string m_name;
    double m_value = 0;
};

} // namespace CMDI
