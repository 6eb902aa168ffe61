#pragma once
// Writes the session variable "Variable" to the digital output "Name" and succeeds (see
// AOutputCmd.h for the failures).
// Thread: as every command.
#include "io/IOPI/commands/AOutputCmd.h"
#include "io/IOPI/points/IDigitalOutput.h"

namespace IOPI {

class CCmdIOPVariableToDigitalOutput : public AVariableToOutputCmd<IDigitalOutput> {
public:
    static constexpr const char* kClassName = "CCmdIOPVariableToDigitalOutput";
    static void registerClass();

    CCmdIOPVariableToDigitalOutput();
    ~CCmdIOPVariableToDigitalOutput() override;

    const char* getName() const override { return kClassName; }
};

} // namespace IOPI
