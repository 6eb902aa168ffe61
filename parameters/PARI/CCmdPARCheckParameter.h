#pragma once
// Waits until the parameter "ParamName" shows the value "ParamValue" (with none given: shows no
// value): at once when its last known value does, else by a changed notification. "TimeoutMs" 0
// does not wait, above 0 waits that long at most, below 0 without limit.
// Thread: as every command; the notifications and the time-out arrive on the session's thread.
#include "parameters/PARI/ParamCmdSupport.h"

#include <cstdint>

namespace PARI {

class CCmdPARCheckParameter : public AParamCondition {
public:
    static constexpr const char* kClassName = "CCmdPARCheckParameter";
    static void registerClass();

    CCmdPARCheckParameter();
    ~CCmdPARCheckParameter() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": whole number; "ParamName": text; "ParamValue": variant.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    bool holds(const ParameterConstPtr& parameter) override;

private:
    std::int32_t m_timeoutMs = 0;
    VariantPtr m_value;
};

} // namespace PARI
