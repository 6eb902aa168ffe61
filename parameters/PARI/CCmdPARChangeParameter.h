#pragma once
// Asks whoever owns the parameter "ParamName" to change it to "ParamValue" (the empty value when
// the script gives none) and succeeds when some component took the request; otherwise it fails
// with "No Receiver for ParamName: <name>". It does not wait for the new value.
// Thread: as every command, the session's.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/ParamCmdSupport.h"

namespace PARI {

class CCmdPARChangeParameter : public AParamCmd, public CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdPARChangeParameter";
    static void registerClass();

    CCmdPARChangeParameter();
    ~CCmdPARChangeParameter() override;

    const char* getName() const override { return kClassName; }
    // "ParamName": text; "ParamValue": variant.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    VariantPtr m_value;
};

} // namespace PARI
