#include "persistence/SDDWin32/CWin32FsDevice.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/CFolderWalk.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/SDD/FileEntryChange.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/EntryNames.h"
#include "persistence/SDDI/FolderFactoryRequests.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "persistence/SDDI/TemporaryFiles.h"
#include "persistence/SDDWin32/CWin32DeviceReader.h"
#include "persistence/SDDWin32/CWin32DeviceWriter.h"
#include "persistence/SDDWin32/CWin32FsNodeFactory.h"
#include "persistence/SDDWin32/SDDWin32Support.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace SDDWin32 {

namespace {

// Random names: eight letters or digits (lower case, so that names differing only in case, which
// the host's folders treat as one, are not made), tried until one is free.
constexpr char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameLength = 8;
constexpr int kNameAttempts = 16;

FSAI::IAbstractFactory& files()
{
    FSAI::IAbstractFactory* factory = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(factory != nullptr);
    return *factory;
}

// A missing folder or entry in a request: the client's mistake, answered with an error.

// The two machine paths name one entry: equal without regard to case, "/" and "\\" alike.
bool sameMachinePath(const std::string& a, const std::string& b)
{
    const auto fold = [](char c) {
        return c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

bool hasChildNamed(const PCC::CCatalogFolder& folder, const std::string& name)
{
    PCC::CCatalogFolder::CCatalogConstIterator children = folder.getIterator(PCC::kAllProperties, true);
    while (folder.hasNext(children)) {
        if (BTI::equalsIgnoreCase(folder.getNext(children)->getNodeName().c_str(), name.c_str())) {
            return true;
        }
    }
    return false;
}

} // namespace

CWin32FsDevice::CWin32FsDevice(std::string name, bool designsMode, std::string stick, std::uint64_t capacity)
    : m_name(std::move(name)), m_designsMode(designsMode), m_stick(stick.empty() ? m_name : std::move(stick)),
      m_capacity(capacity), m_filter(new SDDI::CSharedParamSet), m_random(std::random_device{}())
{
    m_folderFound = files().exists(m_name);
    if (!m_folderFound) {
        traceText(TCSI::kTraceWarning, "the device's host folder is missing: ", m_name);
    } else if (m_stick == m_name) {
        // What a write that never ended left on the stick goes before the device writes; the
        // stick's own device clears the folders of the devices on it too.
        SDDI::removeLeftTemporaryFiles(m_name);
    }
}

CWin32FsDevice::~CWin32FsDevice() = default;

float CWin32FsDevice::getFreeDiskSpace()
{
    return static_cast<float>(files().getFreeSpace(0));
}

float CWin32FsDevice::getTotalDiskSpace()
{
    return static_cast<float>(files().getTotalSpace(0));
}

float CWin32FsDevice::getFreeSpace()
{
    return static_cast<float>(room());
}

float CWin32FsDevice::getTotalSpace()
{
    const std::uint64_t disk = files().getTotalSpace(0);
    return static_cast<float>(disk != 0 ? std::min(disk, m_capacity) : m_capacity);
}

std::uint64_t CWin32FsDevice::room(const std::string& kept, std::optional<std::uint64_t>* keptSize) const
{
    const std::uint64_t used = usedBytes(kept, keptSize);
    const std::uint64_t onStick = m_capacity > used ? m_capacity - used : 0;
    const std::uint64_t disk = files().getFreeSpace(0);
    const std::uint64_t onDisk = disk > kHostReserve ? disk - kHostReserve : 0;
    return std::min(onStick, onDisk);
}

std::uint64_t CWin32FsDevice::usedBytes(const std::string& kept, std::optional<std::uint64_t>* keptSize) const
{
    // Folders still to be read, so that a deep tree costs no stack; each is checked for links once.
    const FSAI::CFolderWalk walk;
    std::vector<std::string> folders{m_stick};
    std::uint64_t used = 0;
    while (!folders.empty()) {
        const std::string folder = std::move(folders.back());
        folders.pop_back();
        MMU::CRcPtr<FSAI::IFileEnumerator> enumerator;
        files().createEnumerator(enumerator, folder + "\\*");
        while (enumerator->hasMoreFiles()) {
            FSAI::CFileInfo info;
            enumerator->getNextFile(info);
            if (info.name == "." || info.name == "..") {
                continue;
            }
            const std::string path = folder + "\\" + info.name;
            if (keptSize != nullptr && !keptSize->has_value() && sameMachinePath(path, kept)) {
                *keptSize = info.isFolder() ? 0 : info.size;
            }
            if (info.isFolder()) {
                folders.push_back(path);
            } else {
                used += info.size;
            }
        }
    }
    return used;
}

bool CWin32FsDevice::listsEntryName(const std::string& name)
{
    return CWin32FsNodeFactory::isStickName(name) && (!m_designsMode || CWin32FsNodeFactory::isDesignFile(name));
}

void CWin32FsDevice::openCatalog(SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    if (!m_folderFound) {
        client->logicDeviceError();
        return;
    }
    const PCC::CatalogFolderPtr root(
        new PCC::CCatalogFolder("\\", nullptr, std::make_unique<CWin32FsNodeFactory>(m_name, m_designsMode)));
    client->logicDeviceReceiveFolder(root);
}

void CWin32FsDevice::openCatalogPF(const PARI::IParameterSet& properties, SDDI::ILogicDeviceClientCB* client)
{
    *m_filter = properties;
    openCatalog(client);
}

void CWin32FsDevice::createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties,
                                        const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client)
{
    SDDI::createEntryInFolder(name, properties, folder, client);
}

void CWin32FsDevice::createCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                                         SDDI::ILogicDeviceClientCB* client)
{
    SDDI::createFolderInFolder(name, parent, client);
}

void CWin32FsDevice::deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                                        SDDI::ILogicDeviceClientCB* client)
{
    SDDI::deleteEntryInFolder(name, folder, client);
}

void CWin32FsDevice::deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                                         SDDI::ILogicDeviceClientCB* client)
{
    SDDI::deleteFolderInFolder(name, parent, client);
}

void CWin32FsDevice::changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties,
                                        bool discardContent, SDDI::ILogicDeviceClientCB* client)
{
    // A new name renames the host file; with discardContent the file of that name would go as
    // well, so such a change is refused and touches nothing.
    TCSI_ASSERT(client != nullptr);
    if (discardContent && !properties.isNull() && properties->contains(PCC::kPropertyNodeName)) {
        traceText(TCSI::kTraceError, "changeCatalogEntry: a rename that discards the content is refused: ",
                  entry.isNull() ? std::string() : entry->getNodeName());
        client->logicDeviceError();
        return;
    }
    // The other properties live in the catalog's nodes only: the host folder keeps nothing but the
    // files, so the next listing makes nodes without them (see NOTE 1).
    SDD::changeFileEntry(entry, properties, discardContent, m_name, SDDI::RootFolder::leftOut, client, &g_trace);
}

void CWin32FsDevice::makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    if (SDDI::refuseMissingNode("makeUniqueEntryName", folder.isNull(), client)) {
        return;
    }
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kNameCharacters) - 2);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name;
        for (int i = 0; i < kNameLength; ++i) {
            name += kNameCharacters[pick(m_random)];
        }
        if (m_designsMode) {
            name += ".exp";
        }
        if (!hasChildNamed(*folder, name)) {
            client->logicDeviceReceiveEntryName(name);
            return;
        }
    }
    traceText(TCSI::kTraceError, "makeUniqueEntryName: no free name found in ", folder->getNodeName());
    client->logicDeviceError();
}

bool CWin32FsDevice::entryFilePath(const char* request, const PCC::CatalogEntryPtr& entry, std::string& path) const
{
    if (entry.isNull()) {
        traceText(TCSI::kTraceError, request, ": no entry given");
        return false;
    }
    if (!CWin32FsNodeFactory::isStickName(entry->getNodeName())) {
        traceText(TCSI::kTraceError, (std::string(request) + ": a stick cannot hold the name: ").c_str(),
                  entry->getNodeName());
        return false;
    }
    return SDDI::entryPath(m_name, *entry, entry->getNodeName(), SDDI::RootFolder::leftOut, request, path, &g_trace);
}

void CWin32FsDevice::openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    std::string path;
    if (!entryFilePath("openCatalogEntryReader", entry, path)) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveReader(SDDI::DeviceCatalogReaderPtr(new CWin32DeviceReader(path)));
}

void CWin32FsDevice::openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client)
{
    TCSI_ASSERT(client != nullptr);
    std::string path;
    if (!entryFilePath("openCatalogEntryWriter", entry, path)) {
        client->logicDeviceError();
        return;
    }
    // The file may take the stick's room and the bytes it holds now, which it gives up: the walk
    // that counts the stick's bytes meets the file, where it is there already. An entry that the
    // walk did not meet under its path but that the listing gave bytes is looked up on its own.
    std::optional<std::uint64_t> held;
    std::uint64_t room = this->room(path, &held);
    if (!held.has_value() && entry->getSize() != 0) {
        MMU::CRcPtr<FSAI::IFileEnumerator> existing;
        files().createEnumerator(existing, path);
        if (existing->hasMoreFiles()) {
            FSAI::CFileInfo info;
            existing->getNextFile(info);
            held = info.isFolder() ? 0 : info.size;
        }
    }
    room += held.value_or(0);
    client->logicDeviceReceiveWriter(SDDI::DeviceCatalogWriterPtr(new CWin32DeviceWriter(path, room)));
}

} // namespace SDDWin32

// NOTE 1: a host folder has no place for catalog properties. A change answers the entry of the
// re-read folder carrying them, and its file is untouched; the next listing reads the folder
// again and makes new nodes, without the stored properties (the colour information and the
// thumbnail of a design are read again from its side files). A rename (KVD_CATALOG_NODE_NAME) is
// the one change that lasts: the node factory renames the host file, and a design's side files
// with it, so that the PC can rename files on the sticks.
