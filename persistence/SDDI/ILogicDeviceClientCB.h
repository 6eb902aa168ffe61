#pragma once
// The answers of a logic device to one client, and the catalog changes it tells its observers.
// Called on the storage-device manager's thread; a client on another thread hands the answer
// over to its own. Owned by the client, which keeps it alive until every answer it asked for
// has arrived and, as an observer, until it is unregistered.
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/SddiFwd.h"

#include <string>

namespace SDDI {

class ILogicDeviceClientCB {
public:
    virtual ~ILogicDeviceClientCB() = default;

    // To observers: the content of the folder changed.
    virtual void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) = 0;
    // The request failed, or the device is not active.
    virtual void logicDeviceError() = 0;
    // A client that asks for no entries may keep this body, which only traces a warning.
    virtual void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry);
    virtual void logicDeviceReceiveEntryName(const std::string& name) = 0;
    virtual void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) = 0;
    virtual void logicDeviceReceiveReader(const DeviceCatalogReaderPtr& reader) = 0;
    virtual void logicDeviceReceiveWriter(const DeviceCatalogWriterPtr& writer) = 0;
    // The request succeeded and has no result.
    virtual void logicDeviceSuccess() = 0;

protected:
    ILogicDeviceClientCB() = default;
    ILogicDeviceClientCB(const ILogicDeviceClientCB&) = default;
    ILogicDeviceClientCB& operator=(const ILogicDeviceClientCB&) = default;
};

} // namespace SDDI
