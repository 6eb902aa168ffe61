#pragma once
// The requests that a device answers wholly through the factory of the folder they name: make or
// remove an entry or a folder. The host-folder device and the XML-file device answer them this
// way. Each answers the client exactly once; a missing folder is an Error trace on "SDDI" and
// logicDeviceError. Thread: the storage-device manager's, as the requests.
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/SddiFwd.h"

#include <string>

namespace SDDI {

class ILogicDeviceClientCB;

// True, after the Error trace and logicDeviceError, when the node the request needs is missing.
bool refuseMissingNode(const char* request, bool missing, ILogicDeviceClientCB* client);

// logicDeviceReceiveEntry with the entry the folder's factory made (with the properties unless
// they are empty), else logicDeviceError.
void createEntryInFolder(const std::string& name, const SharedParamSetPtr& properties,
                         const PCC::CatalogFolderPtr& folder, ILogicDeviceClientCB* client);
// logicDeviceReceiveFolder with the folder the parent's factory made, else logicDeviceError.
void createFolderInFolder(const std::string& name, const PCC::CatalogFolderPtr& parent, ILogicDeviceClientCB* client);
// logicDeviceSuccess when the folder's factory removed the entry, else logicDeviceError.
void deleteEntryInFolder(const std::string& name, const PCC::CatalogFolderPtr& folder, ILogicDeviceClientCB* client);
// logicDeviceReceiveFolder with the parent when its factory removed the folder, else
// logicDeviceError.
void deleteFolderInFolder(const std::string& name, const PCC::CatalogFolderPtr& parent, ILogicDeviceClientCB* client);

} // namespace SDDI
