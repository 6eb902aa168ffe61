#pragma once
// Reads the machine-position point "Name" into the session variable "Variable" (made with the
// session's variables when missing) and succeeds. A name that is not registered as a machine
// position when the command is prepared fails every run with "Invalid MachinePosition <Name>"; a
// refused read fails with "Cant read from DigitalInput <Name>" (the machine's own words; both
// Error). The point is checked and opened at preparation and stays open after the script.
// Thread: as every command.
#include "io/IOPI/commands/APointToVariableCmd.h"
#include "io/IOPI/points/IMachinePosition.h"

namespace IOPI {

class CCmdIOPMachinePositionToVariable : public APointToVariableCmd<IMachinePosition> {
public:
    static constexpr const char* kClassName = "CCmdIOPMachinePositionToVariable";
    static void registerClass();

    CCmdIOPMachinePositionToVariable();
    ~CCmdIOPMachinePositionToVariable() override;

    const char* getName() const override { return kClassName; }

protected:
    bool readPoint(IMachinePosition& point, std::int32_t& value) override;
};

} // namespace IOPI
