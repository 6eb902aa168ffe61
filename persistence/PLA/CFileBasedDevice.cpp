#include "persistence/PLA/CFileBasedDevice.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PLA/CFileBasedDeviceNodeFactory.h"
#include "persistence/PLA/CFileBasedDeviceReader.h"
#include "persistence/PLA/CFileBasedDeviceWriter.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/EntryFiles.h"
#include "persistence/PLA/InternalDeviceSupport.h"
#include "persistence/SDDI/EntryNames.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "persistence/SDDI/TemporaryFiles.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace PLA {

namespace {

// Only the folder of this name gives its new entries the designs' extension.
constexpr const char* kMyDesignFolder = "MyDesign";

} // namespace

CFileBasedDevice::CFileBasedDevice(std::string name, std::string folderName, std::int32_t level,
                                   CStorageHandler* storageHandler, std::string parentPath)
    : CInternalStorage(std::move(name), std::move(folderName), level, storageHandler, std::move(parentPath))
{
    TCSI_ASSERT_AT(!getProperties().isNull(), 175);
    auto topList = std::make_unique<CFileBasedDeviceNodeFactory>(getProperties(), *this);
    m_topList = topList.get();
    setTopListFactory(std::move(topList));
    // What a write that never ended left in the device's folder goes before the device writes.
    const std::string& parent = getParentPath();
    SDDI::removeLeftTemporaryFiles("V:\\" + (parent.empty() ? getName() : parent + "\\" + getName()));
}

void CFileBasedDevice::openCatalog(SDDI::ILogicDeviceClientCB* client)
{
    dropEntriesWithoutFiles();
    CInternalStorage::openCatalog(client);
}

void CFileBasedDevice::openCatalogPF(const PARI::IParameterSet& properties, SDDI::ILogicDeviceClientCB* client)
{
    dropEntriesWithoutFiles();
    CInternalStorage::openCatalogPF(properties, client);
}

void CFileBasedDevice::dropEntriesWithoutFiles()
{
    // Once, at the first request: the device is made on the storage handler's own thread, which
    // cannot wait for the lists it serves.
    if (m_entriesChecked.exchange(true)) {
        return;
    }
    // The device's root folders in the top list (its name without regard to case), then every
    // folder below them, walked with a list of their own: a PC makes folders as deep as it likes.
    std::vector<PCC::CatalogFolderPtr> listed;
    m_topList->dropEntriesWithoutFiles(listed);
    std::string root = getName();
    BTI::toUpperCase(root);
    std::vector<PCC::CatalogFolderPtr> folders;
    for (const PCC::CatalogFolderPtr& folder : listed) {
        std::string name = folder->getNodeName();
        BTI::toUpperCase(name);
        if (name == root) {
            folders.push_back(folder);
        }
    }
    while (!folders.empty()) {
        const PCC::CatalogFolderPtr folder = folders.back();
        folders.pop_back();
        if (auto* factory = dynamic_cast<CFileBasedDeviceNodeFactory*>(folder->getFactory()); factory != nullptr) {
            factory->dropEntriesWithoutFiles(folders);
        }
    }
}

void CFileBasedDevice::deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                                           SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr && !parent.isNull());
    PCC::IChildNodeFactory* factory = parent->getFactory();
    if (factory == nullptr || !factory->removeFolder(name) || !getStorageHandler()->storeCatalog()) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceSuccess();
}

void CFileBasedDevice::makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    const PCC::IChildNodeFactory::NodeList children = reloadChildren(folder);
    const std::string& base = folder->getNodeName();
    std::int64_t highest = 0;
    for (const PCC::CatalogNodePtr& child : children) {
        const std::size_t at = child->getNodeName().find(base);
        if (at != std::string::npos) {
            highest = std::max(highest, leadingNumber(child->getNodeName(), at + base.size()));
        }
    }
    std::string name = base + std::to_string(highest + 1);
    if (base == kMyDesignFolder) {
        name += ".exp";
    }
    client->logicDeviceReceiveEntryName(name);
}

void CFileBasedDevice::openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr && !entry.isNull());
    if (!acceptEntryPath(*entry, "openCatalogEntryReader")) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveReader(
        SDDI::DeviceCatalogReaderPtr(new CFileBasedDeviceReader(entry, getStorageHandler(), getParentPath())));
}

void CFileBasedDevice::openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr && !entry.isNull());
    if (!acceptEntryPath(*entry, "openCatalogEntryWriter")) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveWriter(
        SDDI::DeviceCatalogWriterPtr(new CFileBasedDeviceWriter(entry, getStorageHandler(), getParentPath())));
}

bool CFileBasedDevice::discardEntryData(const PCC::CatalogEntryPtr& entry)
{
    TCSI_ASSERT(!entry.isNull());
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(files != nullptr);
    if (!SDDI::checkEntryName(entry->getNodeName(), "discardEntryData") ||
        !acceptEntryPath(*entry, "discardEntryData")) {
        return false;
    }
    // The entry's file and the copy that reading it made; nothing outside the two (see NOTE 1).
    const std::string pathName = entryPathNameOf(getParentPath(), *entry);
    const bool inFolder = files->deleteFile(entryFilePathOf(pathName, entry->getNodeName()));
    const bool copied = files->deleteFile(entryCopyPathOf(pathName, entry->getNodeName()));
    return inFolder || copied;
}

} // namespace PLA

// NOTE 1: an entry's name is the client's (a PC names the designs it stores), and the working
// folder holds the machine's own files, which the file access matches without regard to case:
// deleting the entry's bare name there, as an earlier version did for the copy that reading left
// beside them, deleted "SewStitches.oba" for a design named "SEWSTITCHES.OBA". Copies live in a
// folder of their own now (EntryFiles.h), and a file that an earlier version left in the working
// folder under an entry's name is not told apart from the machine's own: it stays.
