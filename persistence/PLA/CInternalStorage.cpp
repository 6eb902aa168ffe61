#include "persistence/PLA/CInternalStorage.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PLA/CInternalCatalogNodeFactory.h"
#include "persistence/PLA/CRootNodeSender.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/InternalDeviceSupport.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/SDD/CEntryChange.h"
#include "persistence/SDD/CFolderChange.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/EntryNames.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace PLA {

namespace {

// The figure of the working folder's disk as a signed count; -1 without a file-access service.
std::int64_t diskBytes(std::uint64_t (FSAI::IAbstractFactory::*figure)(std::int32_t))
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        return -1;
    }
    const std::uint64_t bytes = (files->*figure)(0);
    return static_cast<std::int64_t>(std::min<std::uint64_t>(bytes, std::numeric_limits<std::int64_t>::max()));
}

} // namespace

CInternalStorage::CInternalStorage(std::string name, std::string folderName, std::int32_t level,
                                   CStorageHandler* storageHandler, std::string parentPath)
    : m_name(std::move(name)), m_level(level), m_parentPath(std::move(parentPath)), m_folderName(std::move(folderName)),
      m_properties(new SDDI::CSharedParamSet), m_storageHandler(storageHandler)
{
    TCSI_ASSERT_AT(storageHandler != nullptr, 50);
}

// The top list goes before the property set that its factory shares.
CInternalStorage::~CInternalStorage()
{
    m_topList.reset();
}

void CInternalStorage::setTopListFactory(std::unique_ptr<CInternalCatalogNodeFactory> factory)
{
    TCSI_ASSERT(factory != nullptr && m_topList == nullptr);
    m_topList = std::move(factory);
}

// ---- space ------------------------------------------------------------------------------------

std::int64_t CInternalStorage::getFreeDiskBytes()
{
    return diskBytes(&FSAI::IAbstractFactory::getFreeSpace);
}

std::int64_t CInternalStorage::getTotalDiskBytes()
{
    return diskBytes(&FSAI::IAbstractFactory::getTotalSpace);
}

float CInternalStorage::getFreeDiskSpace()
{
    return static_cast<float>(getFreeDiskBytes());
}

float CInternalStorage::getTotalDiskSpace()
{
    return static_cast<float>(getTotalDiskBytes());
}

float CInternalStorage::getTotalSpace()
{
    const PARI::VariantConstPtr userSpace = knownNumber(kParameterUserSpace);
    return static_cast<float>(userSpace.isNull() ? kDefaultUserSpace : userSpace->getDouble());
}

float CInternalStorage::getFreeSpace()
{
    const std::int64_t disk = std::max<std::int64_t>(getFreeDiskBytes(), 0);
    const double total = getTotalSpace();
    std::int64_t initial = disk;
    if (const PARI::VariantConstPtr recorded = knownNumber(kParameterInitialFreeSpace); !recorded.isNull()) {
        initial = std::max<std::int64_t>(recorded->getLong(), 0);
    }
    // In 64 bits: the disk's bytes do not fit the 32-bit parameter, nor a float to the byte.
    const double offered = total - static_cast<double>(initial - disk);
    // See NOTE 1.
    return static_cast<float>(std::clamp(offered, 0.0, std::max(total, 0.0)));
}

void CInternalStorage::recordInitialFreeSpace()
{
    if (!knownNumber(kParameterInitialFreeSpace).isNull()) {
        return;
    }
    // The parameter is a long: a disk with more free bytes is recorded as the most it holds.
    const std::int64_t disk = std::clamp<std::int64_t>(getFreeDiskBytes(), 0, std::numeric_limits<std::int32_t>::max());
    const PARI::ParameterPtr parameter(new PARI::CParameter(kParameterInitialFreeSpace));
    parameter->setTempValue(static_cast<std::int32_t>(disk));
    send(PARI::ParameterConstPtr(parameter.get()));
}

// ---- catalog requests -------------------------------------------------------------------------

void CInternalStorage::changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties,
                                          bool discardContent, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT_AT(client != nullptr, 77);
    TCSI_ASSERT(!entry.isNull() && !entry->getParent().isNull());
    SDD::CEntryChange change;
    const PCC::CatalogEntryPtr changed = change.changeEntry(entry, properties);
    if (changed.isNull()) {
        client->logicDeviceError();
        return;
    }
    // See NOTE 2.
    if (discardContent && !discardEntryData(changed)) {
        g_trace.line(TCSI::kTraceError,
                     "changeCatalogEntry: the data of the entry was not discarded: ", changed->getNodeName());
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveEntry(changed);
}

void CInternalStorage::changeCatalogFolder(const PCC::CatalogFolderPtr& folder,
                                           const SDDI::SharedParamSetPtr& properties,
                                           SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT_AT(client != nullptr, 102);
    TCSI_ASSERT(!folder.isNull());
    // The root's properties would belong in the top list, which no folder change reaches.
    if (folder->getParent().isNull()) {
        g_trace.line(TCSI::kTraceError,
                     "changeCatalogFolder: the root folder cannot be changed: ", folder->getNodeName());
        client->logicDeviceError();
        return;
    }
    SDD::CFolderChange change;
    const PCC::CatalogFolderPtr changed = change.changeFolder(folder, properties);
    if (changed.isNull()) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveFolder(changed);
}

void CInternalStorage::createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties,
                                          const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT_AT(client != nullptr && !folder.isNull(), 125);
    PCC::IChildNodeFactory* factory = folder->getFactory();
    TCSI_ASSERT_AT(factory != nullptr, 128);
    recordInitialFreeSpace();
    const PCC::CatalogEntryPtr entry =
        properties.isNull() ? factory->createEntry(name) : factory->createEntry(name, *properties);
    if (entry.isNull()) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveEntry(entry);
}

void CInternalStorage::createCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                                           SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT_AT(client != nullptr && !parent.isNull(), 154);
    PCC::IChildNodeFactory* factory = parent->getFactory();
    TCSI_ASSERT_AT(factory != nullptr, 157);
    const PCC::CatalogFolderPtr folder = factory->createFolder(name);
    if (folder.isNull()) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveFolder(folder);
}

void CInternalStorage::deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                                          SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr && !folder.isNull() && folder->getFactory() != nullptr);
    if (!folder->getFactory()->removeEntry(name)) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceSuccess();
}

void CInternalStorage::openCatalog(SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    m_properties->clear();
    answerRootFolder(client);
}

void CInternalStorage::openCatalogPF(const PARI::IParameterSet& properties, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    *m_properties = properties;
    answerRootFolder(client);
}

void CInternalStorage::answerRootFolder(SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(m_topList != nullptr);
    // A copy of the list: the client's answer may reach into the catalog again.
    const PCC::IChildNodeFactory::NodeList nodes = m_topList->getChildren();
    if (nodes.empty()) {
        client->logicDeviceError();
    } else {
        CRootNodeSender sender(nodes, client, m_folderName);
    }
    // The next request loads the list again; the client's reference keeps the root alive.
    m_topList->clearChildren();
}

// ---- helpers of the device kinds ----------------------------------------------------------------

PCC::IChildNodeFactory::NodeList CInternalStorage::reloadChildren(const PCC::CatalogFolderPtr& folder)
{
    TCSI_ASSERT(!folder.isNull() && folder->getFactory() != nullptr);
    PCC::IChildNodeFactory& factory = *folder->getFactory();
    factory.clearChildren();
    return factory.getChildren();
}

bool CInternalStorage::acceptEntryPath(const PCC::CCatalogNode& entry, const char* request)
{
    std::string path;
    return SDDI::entryPath("", entry, entry.getNodeName(), SDDI::RootFolder::kept, request, path);
}

} // namespace PLA

// NOTE 1: the offered space is the user space less what the host disk lost since the first entry
// was made. The recorded free space is a long parameter: on a disk with more than 2 GiB free it
// is held to the largest long, and the difference to the real free bytes would then offer far
// more than the user space. An offer above the user space, or below nothing, is no free space
// the device has, so it is held between the two.
//
// NOTE 2: an entry whose data could not be discarded still holds it; answering the changed entry
// would tell the client that the data is gone.
