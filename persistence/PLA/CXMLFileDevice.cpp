/*
 * Answers catalog requests over the listing of a ZIP archive, passing the results to the client's
 * callback. A catalog starts with openCatalog, which hands out a root folder whose
 * CXMLFileNodeFactory lists the archive when children are first asked for. The later requests take
 * folders and entries from such a catalog. Changes, creations and deletions are passed on to the
 * SDD and SDDI helpers, while readers and writers are made here for one entry each. The space
 * queries are separate: they ask the file factory at each call, and both offered figures rest on
 * userSpace.
 */
#include "persistence/PLA/CXMLFileDevice.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/PLA/CXMLFileDeviceReader.h"
#include "persistence/PLA/CXMLFileDeviceWriter.h"
#include "persistence/PLA/CXMLFileNodeFactory.h"
#include "persistence/PLA/InternalDeviceSupport.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/SDD/FileEntryChange.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/EntryNames.h"
#include "persistence/SDDI/FolderFactoryRequests.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "persistence/SDDI/TemporaryFiles.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace PLA {

namespace {

// The bytes offered while no initial free space is known, when the disk has more.
constexpr double kDefaultUserSpace = 2400000.0;
// Kept free on the disk for the machine's own files.
constexpr double kReserve = 0.0;

// The factory is asked for at each call and not kept. The assertion comes before the dereference
// because the callers use the reference without a check of their own.
FSAI::IAbstractFactory& files()
{
    FSAI::IAbstractFactory* factory = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(factory != nullptr);
    return *factory;
}

} // namespace

// The body uses m_name because the parameter has been moved from. The filter set is made here and
// never replaced, so openCatalogPF can assign through the pointer without a null check.
CXMLFileDevice::CXMLFileDevice(std::string name) : m_name(std::move(name)), m_filter(new SDDI::CSharedParamSet)
{
    TCSI_ASSERT(!m_filter.isNull());
    // What a write that never ended left in the device's folder goes before the device writes.
    SDDI::removeLeftTemporaryFiles(m_name);
}

CXMLFileDevice::~CXMLFileDevice() = default;

void CXMLFileDevice::changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties,
                                        bool discardContent, SDDI::ILogicDeviceClientCB* client)
{
    // The file discarded is the one that the device's writer makes for the changed entry:
    // "<device>\<the entry's folder path, its root included>\<name>".
    SDD::changeFileEntry(entry, properties, discardContent, m_name, SDDI::RootFolder::kept, client);
}

void CXMLFileDevice::createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr&,
                                        const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client)
{
    // The listing keeps no properties of its own.
    SDDI::createEntryInFolder(name, SDDI::SharedParamSetPtr(), folder, client);
}

void CXMLFileDevice::createCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                                         SDDI::ILogicDeviceClientCB* client)
{
    SDDI::createFolderInFolder(name, parent, client);
}

void CXMLFileDevice::deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                                        SDDI::ILogicDeviceClientCB* client)
{
    SDDI::deleteEntryInFolder(name, folder, client);
}

void CXMLFileDevice::deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                                         SDDI::ILogicDeviceClientCB* client)
{
    SDDI::deleteFolderInFolder(name, parent, client);
}

float CXMLFileDevice::getFreeDiskSpace()
{
    // A float has 24 significant bits, so large counts are rounded: 16777217 bytes become
    // 16777216. Calculations therefore belong before this cast.
    return static_cast<float>(files().getFreeSpace(0));
}

float CXMLFileDevice::getTotalDiskSpace()
{
    return static_cast<float>(files().getTotalSpace(0));
}

double CXMLFileDevice::userSpace() const
{
    const double total = static_cast<double>(files().getTotalSpace(0));
    const PARI::VariantConstPtr value = knownNumber(kParameterInitialFreeSpace);
    // Without a value the smaller figure counts: a disk of 1000000 bytes gives 1000000, one of
    // 8000000 gives 2400000.
    if (value.isNull()) {
        return std::min(total, kDefaultUserSpace);
    }
    // A value of 0 or below stands for the whole disk. A value above 0 is taken as it is and not
    // compared with the disk's total; getFreeSpace still stays within the bytes that are really
    // free.
    return value->getDouble() > 0.0 ? value->getDouble() : total;
}

float CXMLFileDevice::getTotalSpace()
{
    return static_cast<float>(userSpace());
}

float CXMLFileDevice::getFreeSpace()
{
    // In double from the disk's 64-bit count; only the result becomes the interface's float.
    const double available = static_cast<double>(files().getFreeSpace(0)) - kReserve;
    // std::clamp needs an upper bound that is not below the lower one, which the inner std::max
    // guarantees. With a user space of 2400000, 3000000 free bytes give 2400000 and 500000 give
    // 500000.
    return static_cast<float>(std::clamp(available, 0.0, std::max(userSpace(), 0.0)));
}

void CXMLFileDevice::makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    if (SDDI::refuseMissingNode("makeUniqueEntryName", folder.isNull(), client)) {
        return;
    }
    // Clearing marks the factory's listing stale, so the names compared below come from the
    // archive as it is now. Without this step a child list read earlier would be used.
    folder->getFactory()->clearChildren();
    PCC::CCatalogFolder::NodeList children;
    folder->getChildren(PCC::kAllProperties, true, children);
    // Starting at 0 makes "1" the lowest name given out, whatever the children are called.
    // Children starting with 7 and 12 lead to "13"; gaps below the highest number are not filled.
    std::int64_t highest = 0;
    for (const PCC::CatalogNodePtr& child : children) {
        highest = std::max(highest, leadingNumber(child->getNodeName()));
    }
    client->logicDeviceReceiveEntryName(std::to_string(highest + 1));
}

void CXMLFileDevice::openCatalog(SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    // The folder owns its factory, so each opened catalog has its own child list. The factory's
    // constructor only stores the path, so an archive that cannot be opened does not show here,
    // but as an empty list later.
    const PCC::CatalogFolderPtr root(
        new PCC::CCatalogFolder(m_name, nullptr, std::make_unique<CXMLFileNodeFactory>(m_name)));
    client->logicDeviceReceiveFolder(root);
}

void CXMLFileDevice::openCatalogPF(const PARI::IParameterSet& properties, SDDI::ILogicDeviceClientCB* client)
{
    *m_filter = properties;
    openCatalog(client);
}

void CXMLFileDevice::openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    if (SDDI::refuseMissingNode("openCatalogEntryReader", entry.isNull(), client)) {
        return;
    }
    // No base path: the entry's name itself is the file, "<archive>|<member>" for a listed one.
    client->logicDeviceReceiveReader(SDDI::DeviceCatalogReaderPtr(new CXMLFileDeviceReader("", entry)));
}

void CXMLFileDevice::openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    if (SDDI::refuseMissingNode("openCatalogEntryWriter", entry.isNull(), client)) {
        return;
    }
    // Unlike the reader, the writer gets the device's name as base path, so its file lies below
    // the device's folder.
    client->logicDeviceReceiveWriter(SDDI::DeviceCatalogWriterPtr(new CXMLFileDeviceWriter(m_name, entry)));
}

} // namespace PLA
