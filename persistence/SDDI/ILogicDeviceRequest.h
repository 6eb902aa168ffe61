#pragma once
// The requests that every logic device offers: a named medium whose content is a catalog tree
// of folders and entries (PCC). The catalog requests return at once; each is answered once,
// later, through the client callback it names, by one of the answers its comment lists or by
// logicDeviceError (see ILogicDeviceClientCB). The space queries and getName answer directly
// on the caller's thread. Callbacks stay the caller's; a device never deletes one.
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/SddiFwd.h"

#include <string>

namespace PARI {
class IParameterSet;
}

namespace SDDI {

class ILogicDeviceRequest {
public:
    virtual ~ILogicDeviceRequest() = default;

    // Applies the properties (empty: none) to the entry; with discardContent the content stored
    // for the entry goes afterwards. Answer: logicDeviceReceiveEntry with the changed entry.
    virtual void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SharedParamSetPtr& properties,
                                    bool discardContent, ILogicDeviceClientCB* client) = 0;
    // Answer: logicDeviceReceiveFolder with the changed folder. A device that keeps this body
    // cannot change folders: it answers logicDeviceError (nothing without a client).
    virtual void changeCatalogFolder(const PCC::CatalogFolderPtr& folder, const SharedParamSetPtr& properties,
                                     ILogicDeviceClientCB* client);
    // Answer: logicDeviceReceiveEntry with the new entry.
    virtual void createCatalogEntry(const std::string& name, const SharedParamSetPtr& properties,
                                    const PCC::CatalogFolderPtr& folder, ILogicDeviceClientCB* client) = 0;
    // Answer: logicDeviceReceiveFolder with the new folder.
    virtual void createCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                                     ILogicDeviceClientCB* client) = 0;
    // Answer: logicDeviceSuccess.
    virtual void deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                                    ILogicDeviceClientCB* client) = 0;
    // Answer: logicDeviceReceiveFolder with the parent, or logicDeviceSuccess, as the device
    // documents.
    virtual void deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                                     ILogicDeviceClientCB* client) = 0;
    // Bytes of the medium that holds the device; negative: the device cannot tell.
    virtual float getFreeDiskSpace() = 0;
    // Bytes that the device offers; by default those of its medium.
    virtual float getFreeSpace();
    // The device's name; lives as long as the device.
    virtual const std::string& getName() const = 0;
    virtual float getTotalDiskSpace() = 0;
    virtual float getTotalSpace();
    // Whether a listing of the device could show an entry of the name: the rule that a name from
    // outside must pass before any request on it. By default every plain name (EntryNames.h);
    // a device that shows only some kinds of files narrows it. Any thread.
    virtual bool listsEntryName(const std::string& name);
    // Answer: logicDeviceReceiveEntryName with a name that no node of the folder has.
    virtual void makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, ILogicDeviceClientCB* client) = 0;
    // Answer: logicDeviceReceiveFolder with the root folder of the catalog.
    virtual void openCatalog(ILogicDeviceClientCB* client) = 0;
    // As openCatalog; the device keeps a copy of the properties first.
    virtual void openCatalogPF(const PARI::IParameterSet& properties, ILogicDeviceClientCB* client) = 0;
    // Answer: logicDeviceReceiveReader.
    virtual void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, ILogicDeviceClientCB* client) = 0;
    // Answer: logicDeviceReceiveWriter.
    virtual void openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, ILogicDeviceClientCB* client) = 0;

protected:
    ILogicDeviceRequest() = default;
    ILogicDeviceRequest(const ILogicDeviceRequest&) = default;
    ILogicDeviceRequest& operator=(const ILogicDeviceRequest&) = default;
};

} // namespace SDDI
