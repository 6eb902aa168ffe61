#pragma once
// Waits until some component asks for the parameter "ParamName" to be changed to the value
// "ParamValue": a change request whose effective value equals it (same type and value). It tests
// nothing when it starts and never fails at once: "TimeoutMs" above 0 waits that long at most,
// 0 or below without limit. Changed notifications do not concern it.
// Thread: as every command; the requests and the time-out arrive on the session's thread.
#include "parameters/PARI/ParamCmdSupport.h"

#include <cstdint>

namespace PARI {

class CCmdPARCheckChangeParameter : public AParamCmd {
public:
    static constexpr const char* kClassName = "CCmdPARCheckChangeParameter";
    static void registerClass();

    class CParamReceiver : public CChangeRequestReceiverOf<CCmdPARCheckChangeParameter> {
    public:
        using CChangeRequestReceiverOf::CChangeRequestReceiverOf;
    };

    CCmdPARCheckChangeParameter();
    ~CCmdPARCheckChangeParameter() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": whole number; "ParamName": text; "ParamValue": variant.
    void serialize(SERI::ISerContext& context) override;

    // From the receiver, on the session's thread: the parameter of a change request.
    void onChangeRequest(const ParameterConstPtr& parameter);

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    std::int32_t m_timeoutMs = 0;
    VariantPtr m_value;
    CParamSubscription<CParamReceiver> m_subscription;
};

} // namespace PARI
