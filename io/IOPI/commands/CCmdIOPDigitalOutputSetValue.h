#pragma once
// Writes "Value" to the digital output "Name" and succeeds (see AOutputCmd.h for the failures).
// Thread: as every command.
#include "io/IOPI/commands/AOutputCmd.h"
#include "io/IOPI/points/IDigitalOutput.h"

namespace IOPI {

class CCmdIOPDigitalOutputSetValue : public AOutputSetValueCmd<IDigitalOutput> {
public:
    static constexpr const char* kClassName = "CCmdIOPDigitalOutputSetValue";
    static void registerClass();

    CCmdIOPDigitalOutputSetValue();
    ~CCmdIOPDigitalOutputSetValue() override;

    const char* getName() const override { return kClassName; }
};

} // namespace IOPI
