#pragma once
// Waits until the value of the parameter "ParamName" compares true against "TargetValue" by
// "Comparison" ("<", "<=", "==", ">", ">=", "!="): at once when its last known value does, else
// by a changed notification. Values are compared as 32-bit floats (a boolean as 1 or 0); a
// parameter without a value, or of a type other than boolean, long and float, compares true only
// with "!=". An unknown comparison is traced as an Error at every test and never holds.
// "TimeoutMs" 0 does not wait, above 0 waits that long at most, below 0 without limit.
// Thread: as every command; the notifications and the time-out arrive on the session's thread.
#include "parameters/PARI/ParamCmdSupport.h"

#include <cstdint>
#include <string>

namespace PARI {

class CCmdPARCompareParameter : public AParamCondition {
public:
    static constexpr const char* kClassName = "CCmdPARCompareParameter";
    static void registerClass();

    CCmdPARCompareParameter();
    ~CCmdPARCompareParameter() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": whole number; "ParamName": text; "Comparison": text; "TargetValue": number.
    void serialize(SERI::ISerContext& context) override;

    // Whether the parameter (possibly empty) compares true (see above).
    bool evaluate(const ParameterConstPtr& parameter) const;

protected:
    void doExecute() override;
    bool holds(const ParameterConstPtr& parameter) override { return evaluate(parameter); }

private:
    std::int32_t m_timeoutMs = 0;
    std::string m_comparison;
    float m_targetValue = 0;
};

} // namespace PARI
