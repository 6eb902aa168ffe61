#pragma once
// Writes the session variable "Variable" to the analog output "Name" and succeeds (see
// AOutputCmd.h for the failures).
// Thread: as every command.
#include "io/IOPI/commands/AOutputCmd.h"
#include "io/IOPI/points/IAnalogOutput.h"

namespace IOPI {

class CCmdIOPVariableToAnalogOutput : public AVariableToOutputCmd<IAnalogOutput> {
public:
    static constexpr const char* kClassName = "CCmdIOPVariableToAnalogOutput";
    static void registerClass();

    CCmdIOPVariableToAnalogOutput();
    ~CCmdIOPVariableToAnalogOutput() override;

    const char* getName() const override { return kClassName; }
};

} // namespace IOPI
