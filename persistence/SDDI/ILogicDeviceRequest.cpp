#include "persistence/SDDI/ILogicDeviceRequest.h"

#include "persistence/SDDI/EntryNames.h"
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

bool ILogicDeviceRequest::listsEntryName(const std::string& name)
{
    return isPlainName(name);
}

} // namespace SDDI
