#pragma once
// As CCmdIOPDigitalInputToVariable, with the point operations chosen by three flags: preparation
// checks the input only with "Startup" and opens it only with "Enable", and the command's
// termination closes it with "Disable". A missing input is traced as a Warning.
// Thread: as every command.
#include "io/IOPI/commands/CCmdIOPDigitalInputToVariable.h"

namespace IOPI {

class CCmdIOPDigitalInputToVariableEx : public CCmdIOPDigitalInputToVariable {
public:
    static constexpr const char* kClassName = "CCmdIOPDigitalInputToVariableEx";
    static void registerClass();

    CCmdIOPDigitalInputToVariableEx();
    ~CCmdIOPDigitalInputToVariableEx() override;

    const char* getName() const override { return kClassName; }
    // "Name": text; "Variable": text; "Enable", "Startup", "Disable": bool.
    void serialize(SERI::ISerContext& context) override;

protected:
    void onPrepare() override;
    void onTerminate() override;

private:
    bool m_enable = false;
    bool m_startup = false;
    bool m_disable = false;
};

} // namespace IOPI
