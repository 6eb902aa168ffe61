#pragma once
// The framed serial protocol of the PC link as the other components see it: it opens numbered
// protocol ports for them. The start-up publishes the manager once through
// SYMI::CManagerSingleton<ISerialProtokollMGR> (a null or a second one is a fatal error); the
// components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"
#include "host_link/SPDI/IProtokollPort.h"

#include <cstdint>

namespace SPDI {

class IProtokollCB;

class ISerialProtokollMGR : public SYMI::ISubSystemMGR {
public:
    // The port with that number for the callback (borrowed: it must outlive the port), or null
    // when the link has no place for it (no context serves the number; the in-process manager
    // also when the number is open already, which the serial protocol takes as a fatal error).
    virtual IProtokollPort* openPort(std::uint8_t number, IProtokollCB* callback) = 0;
    // Closes the port, releases it and nulls the pointer; a null pointer does nothing. A port
    // still open when the manager goes stays with its user, cut off the link; the user deletes
    // it then.
    virtual void closePort(IProtokollPort*& port) = 0;

    // The installed manager, or null.
    static ISerialProtokollMGR* getInstance() { return SYMI::CManagerSingleton<ISerialProtokollMGR>::getInstance(); }
    // The same without reporting a dependency: for a user that closes its ports at its end,
    // when the manager may be gone already.
    static ISerialProtokollMGR* peekInstance() { return SYMI::CManagerSingleton<ISerialProtokollMGR>::peekInstance(); }
    // For a user at its end: closes the port on the installed manager or, when the manager has
    // gone first and cut its ports off, deletes it; the pointer is null afterwards either way.
    static void releasePort(IProtokollPort*& port)
    {
        if (ISerialProtokollMGR* link = peekInstance()) {
            link->closePort(port);
        }
        delete port;
        port = nullptr;
    }
};

} // namespace SPDI
