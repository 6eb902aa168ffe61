#pragma once
// Reads the analog input "Name" (read mode 1) into the session variable "Variable" (made with the
// session's variables when missing) and succeeds. A name that is not registered as an analog
// input when the command is prepared fails every run with "Invalid AnalogInput <Name>"; a read
// that the input refuses fails with "Cant read from AnalogInput <Name>" (both Error). The input
// is checked and opened at preparation and stays open after the script.
// Thread: as every command.
#include "io/IOPI/commands/APointToVariableCmd.h"
#include "io/IOPI/points/IAnalogInput.h"

namespace IOPI {

class CCmdIOPAnalogInputToVariable : public APointToVariableCmd<IAnalogInput> {
public:
    static constexpr const char* kClassName = "CCmdIOPAnalogInputToVariable";
    static void registerClass();

    CCmdIOPAnalogInputToVariable();
    ~CCmdIOPAnalogInputToVariable() override;

    const char* getName() const override { return kClassName; }

protected:
    bool readPoint(IAnalogInput& point, std::int32_t& value) override;
};

} // namespace IOPI
