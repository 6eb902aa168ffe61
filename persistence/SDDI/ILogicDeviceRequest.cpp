#include "persistence/SDDI/ILogicDeviceRequest.h"

#include "persistence/SDDI/ILogicDeviceClientCB.h"

namespace SDDI {

void ILogicDeviceRequest::changeCatalogFolder(const PCC::CatalogFolderPtr&, const SharedParamSetPtr&,
                                              ILogicDeviceClientCB* client)
{
    if (client != nullptr) {
        client->logicDeviceError();
    }
}

float ILogicDeviceRequest::getFreeSpace()
{
    return getFreeDiskSpace();
}

float ILogicDeviceRequest::getTotalSpace()
{
    return getTotalDiskSpace();
}

} // namespace SDDI
