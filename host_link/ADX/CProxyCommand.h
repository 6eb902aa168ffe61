#pragma once
// The base of the records that the host service sends the PC outside a request (parameter
// changes, machine mode, machine state) and of the machine-mode reply: each record writes itself
// as one data-exchange message. Thread: the host service's. Owned by the host service, which
// deletes a record once the next one is chosen.
#include <string>

namespace ADX {

class CProxyCommand {
public:
    CProxyCommand() = default;
    CProxyCommand(const CProxyCommand&) = delete;
    CProxyCommand& operator=(const CProxyCommand&) = delete;
    virtual ~CProxyCommand() = default;

    // Replaces out with the record's message (name, body length, items); the base writes
    // nothing and leaves out as it is.
    virtual void writeTo(std::string& out) const;
};

} // namespace ADX
