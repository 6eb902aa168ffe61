/*
 * Turns create and delete requests into calls on the factory of the named folder and reports the
 * outcome to the client. Each request first asserts the client, then lets refuseMissingNode deal
 * with a missing folder, and only then uses the folder. Every path after the assertion ends in one
 * client callback, made before the function returns.
 */
#include "persistence/SDDI/FolderFactoryRequests.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "persistence/SDDI/SDDITrace.h"

namespace SDDI {

bool refuseMissingNode(const char* request, bool missing, ILogicDeviceClientCB* client)
{
    // False means that nothing was sent and the caller still owes the client an answer. After true
    // the caller must return at once, or the client would be answered twice.
    if (!missing) {
        return false;
    }
    g_trace.line(TCSI::kTraceError, request, ": no node given");
    client->logicDeviceError();
    return true;
}

void createEntryInFolder(const std::string& name, const SharedParamSetPtr& properties,
                         const PCC::CatalogFolderPtr& folder, ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    // Has to come before getFactory, which is reached through the folder pointer.
    if (refuseMissingNode("createCatalogEntry", folder.isNull(), client)) {
        return;
    }
    PCC::IChildNodeFactory& factory = *folder->getFactory();
    // Empty properties cannot be dereferenced, so they select the overload that takes the name
    // alone.
    const PCC::CatalogEntryPtr entry =
        properties.isNull() ? factory.createEntry(name) : factory.createEntry(name, *properties);
    if (entry.isNull()) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveEntry(entry);
}

void createFolderInFolder(const std::string& name, const PCC::CatalogFolderPtr& parent, ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    if (refuseMissingNode("createCatalogFolder", parent.isNull(), client)) {
        return;
    }
    const PCC::CatalogFolderPtr folder = parent->getFactory()->createFolder(name);
    // An empty result is the factory's only sign of failure here; no reason is passed on to the
    // client.
    if (folder.isNull()) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveFolder(folder);
}

void deleteEntryInFolder(const std::string& name, const PCC::CatalogFolderPtr& folder, ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    if (refuseMissingNode("deleteCatalogEntry", folder.isNull(), client)) {
        return;
    }
    if (!folder->getFactory()->removeEntry(name)) {
        client->logicDeviceError();
        return;
    }
    // Success carries no node, unlike the answer to a folder's deletion.
    client->logicDeviceSuccess();
}

void deleteFolderInFolder(const std::string& name, const PCC::CatalogFolderPtr& parent, ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    if (refuseMissingNode("deleteCatalogFolder", parent.isNull(), client)) {
        return;
    }
    if (!parent->getFactory()->removeFolder(name)) {
        client->logicDeviceError();
        return;
    }
    // The removed folder cannot be the answer, so the client receives the parent that held it.
    client->logicDeviceReceiveFolder(parent);
}

} // namespace SDDI
