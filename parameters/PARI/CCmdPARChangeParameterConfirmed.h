#pragma once
// Asks whoever owns the parameter "ParamName" to change it to "ParamValue" (the empty value when
// the script gives none), then waits until the parameter reports that value: at once when its
// last known value shows it, else by a changed notification. "TimeoutMs" 0 does not wait, above 0
// waits that long at most, below 0 without limit. Without a component that takes the request it
// fails with "No Receiver for ParamName: <name>". Run again (in a repeat), it requests the same
// value again.
// Thread: as every command; the notifications and the time-out arrive on the session's thread.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/ParamCmdSupport.h"

#include <cstdint>

namespace PARI {

class CCmdPARChangeParameterConfirmed : public AParamCondition,
                                        public CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdPARChangeParameterConfirmed";
    static void registerClass();

    CCmdPARChangeParameterConfirmed();
    ~CCmdPARChangeParameterConfirmed() override;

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
