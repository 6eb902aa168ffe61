#pragma once
// The object that a device implementation (a host folder, a part of the internal drive) hands
// to the storage-device manager. Its requests run on the manager's thread. Counted
// (MMU::CRcPtr): the manager and the implementation's owner hold it; the last release deletes
// it.
#include "framework/MMU/CRefCounted.h"
#include "persistence/SDDI/ILogicDeviceRequest.h"

namespace SDDI {

class ILogicDeviceProvider : public ILogicDeviceRequest, public MMU::CRefCounted {
public:
    // Whether the medium can be used now.
    virtual bool isAvailable() const = 0;

protected:
    ILogicDeviceProvider() = default;
    ~ILogicDeviceProvider() override = default;
};

} // namespace SDDI
