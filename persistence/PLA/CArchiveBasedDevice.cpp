/*
 * Serves catalog requests for entries that stand for stored objects. Opening a reader or writer
 * first runs acceptArchiveEntry, then gives the client either an object bound to the entry and the
 * storage handler or logicDeviceError. discardEntryData has no client: it makes its own check of
 * id and class and returns the outcome.
 */
#include "persistence/PLA/CArchiveBasedDevice.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PLA/ArchiveEntries.h"
#include "persistence/PLA/CArchiveBasedDeviceNodeFactory.h"
#include "persistence/PLA/CArchiveBasedDeviceReader.h"
#include "persistence/PLA/CArchiveBasedDeviceWriter.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/InternalDeviceSupport.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace PLA {

CArchiveBasedDevice::CArchiveBasedDevice(std::string name, std::string folderName, std::int32_t level,
                                         CStorageHandler* storageHandler, std::string parentPath)
    : CInternalStorage(std::move(name), std::move(folderName), level, storageHandler, std::move(parentPath))
{
    // The factory takes a reference to this device, so it is set here, after the base class has
    // been built, and not passed to the base constructor.
    setTopListFactory(std::make_unique<CArchiveBasedDeviceNodeFactory>(SDDI::SharedParamSetPtr(), *this));
}

// See NOTE 1.
void CArchiveBasedDevice::deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr&,
                                              SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    g_trace.line(TCSI::kTraceError, "deleteCatalogFolder: folders of stored objects are not removed: ", name);
    client->logicDeviceError();
}

void CArchiveBasedDevice::makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    // Starting at 0 gives "1" for an empty folder. Numbers are compared, not texts: "9" and "10"
    // lead to "11", where text order would pick "9" as the largest.
    std::int64_t highest = 0;
    for (const PCC::CatalogNodePtr& child : reloadChildren(folder)) {
        highest = std::max(highest, leadingNumber(child->getNodeName(), 0));
    }
    client->logicDeviceReceiveEntryName(std::to_string(highest + 1));
}

bool CArchiveBasedDevice::acceptArchiveEntry(const PCC::CatalogEntryPtr& entry, const char* request) const
{
    std::string className;
    // Asks only whether an id is present, not what it is. className is needed just for the call
    // and is dropped afterwards.
    if (!entry->hasProperty(kPropertyObjectId) || !archiveClassNameOf(*entry, className)) {
        g_trace.line(TCSI::kTraceError, request,
                     std::string(": the entry names no stored object: ") + entry->getNodeName());
        return false;
    }
    // An entry with id and class can still be refused here because of its path.
    return acceptEntryPath(*entry, request);
}

void CArchiveBasedDevice::openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr && !entry.isNull());
    // The return in this branch keeps a refused request to one answer; without it the client would
    // get a reader after the error.
    if (!acceptArchiveEntry(entry, "openCatalogEntryReader")) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveReader(
        SDDI::DeviceCatalogReaderPtr(new CArchiveBasedDeviceReader(entry, getStorageHandler())));
}

void CArchiveBasedDevice::openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client)
{
    // Checked first, because the entry is dereferenced by the check below and the client by either
    // answer.
    TCSI_ASSERT(client != nullptr && !entry.isNull());
    if (!acceptArchiveEntry(entry, "openCatalogEntryWriter")) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveWriter(
        SDDI::DeviceCatalogWriterPtr(new CArchiveBasedDeviceWriter(entry, getStorageHandler())));
}

bool CArchiveBasedDevice::discardEntryData(const PCC::CatalogEntryPtr& entry)
{
    TCSI_ASSERT(!entry.isNull());
    std::string className;
    const std::uint16_t objectId = archiveObjectIdOf(*entry);
    // An id of 0 stands for a missing property, a value that is not scalar or a stored 0; in these
    // cases the storage handler is not called.
    if (objectId == 0 || !archiveClassNameOf(*entry, className)) {
        g_trace.line(TCSI::kTraceError, "discardEntryData: the entry names no stored object: ", entry->getNodeName());
        return false;
    }
    // The handler's answer becomes the result; the entry itself is not changed here.
    return getStorageHandler()->deleteObjectAndWait(className, objectId);
}

} // namespace PLA

// NOTE 1: the folders of an archive-based device hold the stored objects of their entries, which
// removing the folder's list would leave behind without a way to reach them, so such folders stay.
// A request that got no answer would leave its client waiting for ever: it hears logicDeviceError.
