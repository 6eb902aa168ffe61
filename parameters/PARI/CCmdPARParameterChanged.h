#pragma once
// Announces a new value of the parameter "ParamName" as its owner would: a changed notification
// with a copy of "ParamValue" in its DEFAULT layer (the empty value when none is given) and
// "ParamMinValue" and "ParamMaxValue" as its range (each may be missing). The notification
// becomes the parameter's last known value; the command succeeds whether or not anyone listens.
// Thread: as every command, the session's.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/ParamCmdSupport.h"

namespace PARI {

class CCmdPARParameterChanged : public AParamCmd, public CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "CCmdPARParameterChanged";
    static void registerClass();

    CCmdPARParameterChanged();
    ~CCmdPARParameterChanged() override;

    const char* getName() const override { return kClassName; }
    // "ParamName": text; "ParamValue", "ParamMinValue", "ParamMaxValue": variants.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    VariantPtr m_value;
    VariantPtr m_minValue;
    VariantPtr m_maxValue;
};

} // namespace PARI
