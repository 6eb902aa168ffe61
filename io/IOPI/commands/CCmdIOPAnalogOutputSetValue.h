#pragma once
// Writes "Value" to the analog output "Name" and succeeds (see AOutputCmd.h for the failures).
// Thread: as every command.
#include "io/IOPI/commands/AOutputCmd.h"
#include "io/IOPI/points/IAnalogOutput.h"

namespace IOPI {

class CCmdIOPAnalogOutputSetValue : public AOutputSetValueCmd<IAnalogOutput> {
public:
    static constexpr const char* kClassName = "CCmdIOPAnalogOutputSetValue";
    static void registerClass();

    CCmdIOPAnalogOutputSetValue();
    ~CCmdIOPAnalogOutputSetValue() override;

    const char* getName() const override { return kClassName; }
};

} // namespace IOPI
