#include "persistence/SDD/FileEntryChange.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDD/CEntryChange.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/FolderFactoryRequests.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"

namespace SDD {

namespace {

bool deleteChangedFile(const PCC::CCatalogEntry& given, const PCC::CCatalogEntry& changed,
                       const std::string& deviceFolder, SDDI::RootFolder root, TCSI::CTraceObservable* trace)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(files != nullptr);
    std::string path;
    return SDDI::entryPath(deviceFolder, given, changed.getNodeName(), root, "changeCatalogEntry", path, trace) &&
           files->deleteFile(path);
}

} // namespace

void changeFileEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties, bool discardContent,
                     const std::string& deviceFolder, SDDI::RootFolder root, SDDI::ILogicDeviceClientCB* client,
                     TCSI::CTraceObservable* trace)
{
    TCSI_ASSERT(client != nullptr);
    if (SDDI::refuseMissingNode("changeCatalogEntry", entry.isNull() || entry->getParent().isNull(), client)) {
        return;
    }
    CEntryChange change;
    const PCC::CatalogEntryPtr changed = change.changeEntry(entry, properties);
    if (changed.isNull() || (discardContent && !deleteChangedFile(*entry, *changed, deviceFolder, root, trace))) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveEntry(changed);
}

} // namespace SDD
