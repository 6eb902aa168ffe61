#pragma once
// The PC's "GetMachineMode": answers with the "MachineMode" message (run mode and whether
// embroidery may run), read from the host service when it executes. The command knows no tag:
// each item of its body gives a Warning and is skipped. Thread: the host service's. Owned by
// the host service.
#include "host_link/ADX/CCmdBase.h"

#include <cstdint>
#include <string>

namespace BTI {
class ITypedReader;
}

namespace ADX {

class CCmdGetMachineMode : public CCmdBase {
public:
    static constexpr const char* kName = "GetMachineMode";

    // Reads the body of bodyLength bytes from the reader.
    CCmdGetMachineMode(BTI::ITypedReader& reader, std::uint32_t bodyLength);

    // Builds the reply from the service (which must be set) and ends the command with done(0).
    bool execute() override;
    const char* getName() const override { return kName; }
    std::string& getReply() override { return reply(); }
    // It reports through done, already inside execute.
    bool isAsynchronous() const override { return true; }
};

} // namespace ADX
