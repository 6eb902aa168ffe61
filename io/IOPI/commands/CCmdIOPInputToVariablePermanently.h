#pragma once
// Copies the input "Name" into the session variable "Variable" at execution and then every
// "PollingTimeMs" until terminated (see APermanentInputCmd). The input is the first point of that
// name that is a digital input, an analog input (read mode 1), a machine-position point or a
// speed measurement, checked and opened at preparation; its value is written as an unsigned
// 32-bit number. A poll whose read is refused leaves the variable as it is. A missing input or a
// refused first read fails the run with "Invalid IOP-Input <Name> or failed to read" (Error).
// Thread: as APermanentInputCmd.
#include "io/IOPI/commands/APermanentInputCmd.h"

namespace IOPI {

class CCmdIOPInputToVariablePermanently : public APermanentInputCmd {
public:
    static constexpr const char* kClassName = "CCmdIOPInputToVariablePermanently";
    static void registerClass();

    CCmdIOPInputToVariablePermanently();
    ~CCmdIOPInputToVariablePermanently() override;

    const char* getName() const override { return kClassName; }
    // "Name", "Variable", "PollingTimeMs": text each.
    void serialize(SERI::ISerContext& context) override;

protected:
    void onPrepare() override;
    bool readFirst() override;
    void poll() override;

private:
    // Reads the input into the variable; false when the read fails.
    bool copyInput();
};

} // namespace IOPI
