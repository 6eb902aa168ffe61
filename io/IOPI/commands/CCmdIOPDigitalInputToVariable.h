#pragma once
// Reads the digital input "Name" into the session variable "Variable" (made with the session's
// variables when missing) and succeeds. A name that is not registered as a digital input when the
// command is prepared fails every run with "Invalid DigitalInput <Name>" (Error); a read that the
// input refuses fails with "Cant read from DigitalInput <Name>" (Warning). The input is checked
// and opened at preparation and stays open after the script.
// Thread: as every command.
#include "io/IOPI/commands/APointToVariableCmd.h"
#include "io/IOPI/points/IDigitalInput.h"

namespace IOPI {

class CCmdIOPDigitalInputToVariable : public APointToVariableCmd<IDigitalInput> {
public:
    static constexpr const char* kClassName = "CCmdIOPDigitalInputToVariable";
    static void registerClass();

    CCmdIOPDigitalInputToVariable();
    ~CCmdIOPDigitalInputToVariable() override;

    const char* getName() const override { return kClassName; }

protected:
    // For the variant with other traces.
    explicit CCmdIOPDigitalInputToVariable(const Failures& failures);

    bool readPoint(IDigitalInput& point, std::int32_t& value) override;
};

} // namespace IOPI
