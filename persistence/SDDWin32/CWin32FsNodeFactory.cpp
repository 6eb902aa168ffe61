#include "persistence/SDDWin32/CWin32FsNodeFactory.h"

#include "framework/BTI/CByteArray.h"
#include "framework/BTI/CMutexGuard.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/EXMI/CKVD_DataError.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/IParameterSet.h"
#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/EntryNames.h"
#include "persistence/SDDWin32/SDDWin32Support.h"
#include "serialisation/SERI/CUtilities.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace SDDWin32 {

namespace {

// EBY_DESIGN_COLOR_INFORMATION: the colour file's bytes.
constexpr std::uint16_t kPropertyColourInformation = 79;
// KVD_THUMBNAIL: "bmp" followed by the bitmap file's bytes.
constexpr std::uint16_t kPropertyThumbnail = 44;
constexpr std::uint16_t kThumbnailPrefixLength = 3;
constexpr const char* kThumbnailPrefix = "bmp";

FSAI::IAbstractFactory& fileAccessFactory()
{
    FSAI::IAbstractFactory* factory = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(factory != nullptr);
    return *factory;
}

// The name without its last three letters: "rose." of "rose.exp", the base of its side files.
std::string sideFileBase(const std::string& designName)
{
    return designName.substr(0, designName.size() - 3);
}

std::string upperCased(std::string text)
{
    SERI::CUtilities::toUpper(text);
    return text;
}

} // namespace

bool CWin32FsNodeFactory::isDesignFile(const std::string& name)
{
    return SERI::CUtilities::endsWithIgnoreCase(name, ".exp") || SERI::CUtilities::endsWithIgnoreCase(name, ".dst");
}

bool CWin32FsNodeFactory::isStickName(const std::string& name)
{
    return SDDI::isPlainName(name) && name.find_first_of("*?") == std::string::npos;
}

bool CWin32FsNodeFactory::acceptShownName(const std::string& name, const char* operation) const
{
    if (!isStickName(name)) {
        traceText(TCSI::kTraceError, (std::string(operation) + ": a stick cannot hold the name: ").c_str(),
                  m_path + "\\" + name);
        return false;
    }
    if (!m_designsMode || isDesignFile(name)) {
        return true;
    }
    traceText(TCSI::kTraceError, (std::string(operation) + ": only designs are kept in this folder: ").c_str(),
              m_path + "\\" + name);
    return false;
}

CWin32FsNodeFactory::CWin32FsNodeFactory(std::string path, bool designsMode, std::size_t maxEntries)
    : m_path(std::move(path)), m_designsMode(designsMode), m_maxEntries(maxEntries)
{
}

bool CWin32FsNodeFactory::hasRoom(const std::string& name, const char* operation) const
{
    if (m_listed.size() + m_loaded.size() < m_maxEntries) {
        return true;
    }
    traceText(
        TCSI::kTraceError,
        (std::string(operation) + ": the folder holds " + std::to_string(m_maxEntries) + " entries, no more: ").c_str(),
        m_path + "\\" + name);
    return false;
}

void CWin32FsNodeFactory::reportCut()
{
    if (m_cutReported) {
        return;
    }
    m_cutReported = true;
    const std::string text = "The folder " + m_path + " holds more than " + std::to_string(m_maxEntries) +
                             " entries: only the first " + std::to_string(m_maxEntries) + " are listed";
    traceText(TCSI::kTraceError, "", text);
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CKVD_DataError(text, 1));
    }
}

CWin32FsNodeFactory::~CWin32FsNodeFactory()
{
    clearChildren();
}

PCC::CatalogEntryPtr CWin32FsNodeFactory::createEntry(const std::string& name, const PARI::IParameterSet& properties)
{
    PCC::CatalogEntryPtr entry = createEntry(name);
    if (entry.isNull()) {
        return entry;
    }
    // A design keeps its colour information and its thumbnail in side files next to it, as the
    // backups store them; a host folder has no place for the other properties.
    if (SERI::CUtilities::endsWithIgnoreCase(name, ".exp")) {
        const std::string base = name.substr(0, name.size() - 3);
        BTI::CMutexGuard lock(getMutex());
        for (const auto& [id, extension, skip] :
             {std::tuple(kPropertyColourInformation, "inf", std::size_t{0}),
              std::tuple(kPropertyThumbnail, "bmp", std::size_t{kThumbnailPrefixLength})}) {
            if (writeSideFile(properties, id, m_path + "\\" + base + extension, skip)) {
                m_sideFiles[upperCased(base + extension)] = base + extension;
            }
        }
    } else {
        traceText(TCSI::kTraceInfo, "properties are ignored: ", name);
    }
    return entry;
}

bool CWin32FsNodeFactory::writeSideFile(const PARI::IParameterSet& properties, std::uint16_t id,
                                        const std::string& path, std::size_t skip)
{
    const PARI::CParameter* parameter = properties.findParameter(id);
    if (parameter == nullptr) {
        return false;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.get() == nullptr || !value->isByteArray() || value->getByteArray().getSize() <= skip) {
        return false;
    }
    const BTI::CByteArray& bytes = value->getByteArray();
    const auto length = static_cast<std::uint32_t>(bytes.getSize() - skip);
    std::unique_ptr<FSAI::IWriter> writer = fileAccessFactory().createWriter(0, path, true);
    if (writer == nullptr || !writer->isOk() || writer->write(bytes.getData() + skip, length) != length) {
        traceText(TCSI::kTraceError, "cannot write the side file ", path);
        return false;
    }
    return true;
}

PCC::CatalogEntryPtr CWin32FsNodeFactory::createEntry(const std::string& name)
{
    if (!SDDI::checkEntryName(name, "createEntry", &g_trace) || !acceptShownName(name, "createEntry")) {
        return PCC::CatalogEntryPtr();
    }
    BTI::CMutexGuard lock(getMutex());
    if (!hasRoom(name, "createEntry")) {
        return PCC::CatalogEntryPtr();
    }
    PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry(name, getFolder()));
    m_loaded.emplace_back(entry.get());
    return entry;
}

PCC::CatalogFolderPtr CWin32FsNodeFactory::createFolder(const std::string& name)
{
    if (!SDDI::checkEntryName(name, "createFolder", &g_trace) || !isStickName(name)) {
        return PCC::CatalogFolderPtr();
    }
    const std::string path = m_path + "\\" + name;
    BTI::CMutexGuard lock(getMutex());
    if (!hasRoom(name, "createFolder") || !fileAccessFactory().createDirectory(path)) {
        return PCC::CatalogFolderPtr();
    }
    PCC::CatalogFolderPtr folder(new PCC::CCatalogFolder(
        name, getFolder(), std::make_unique<CWin32FsNodeFactory>(path, m_designsMode, m_maxEntries)));
    m_loaded.emplace_back(folder.get());
    return folder;
}

const PCC::IChildNodeFactory::NodeList& CWin32FsNodeFactory::getChildren()
{
    BTI::CMutexGuard lock(getMutex());
    readFolder();
    return m_listed;
}

void CWin32FsNodeFactory::readFolder()
{
    MMU::CRcPtr<FSAI::IFileEnumerator> enumerator;
    fileAccessFactory().createEnumerator(enumerator, m_path + "\\*");
    TCSI_ASSERT(!enumerator.isNull());
    // The folder is read once. A design's side files are noted from that one listing, by their
    // upper-cased names, and read only when a client asks for the design's colour information or
    // thumbnail (updateProperty): most requests want the names alone, and a folder of many
    // designs costs no file read per design.
    std::vector<FSAI::CFileInfo> files;
    std::unordered_map<std::string, std::string> sideFiles;
    std::size_t read = 0;
    bool cut = false;
    while (enumerator->hasMoreFiles()) {
        FSAI::CFileInfo info;
        enumerator->getNextFile(info);
        if (info.name == "." || info.name == "..") {
            continue;
        }
        // Side files and names that are skipped count too: they cost the listing as much.
        if (read == m_maxEntries) {
            cut = true;
            break;
        }
        ++read;
        if (!SDDI::isPlainName(info.name)) {
            traceText(TCSI::kTraceWarning, "a host file's name cannot be a catalog name: ", m_path + "\\" + info.name);
            continue;
        }
        if (m_designsMode && !info.isFolder() && !isDesignFile(info.name)) {
            sideFiles.emplace(upperCased(info.name), info.name);
            continue;
        }
        files.push_back(std::move(info));
    }
    // The old nodes go when this listing replaces them, after the lock (see clearChildren).
    NodeList listed;
    for (const FSAI::CFileInfo& info : files) {
        if (info.isFolder()) {
            listed.emplace_back(new PCC::CCatalogFolder(
                info.name, getFolder(),
                std::make_unique<CWin32FsNodeFactory>(m_path + "\\" + info.name, m_designsMode, m_maxEntries)));
            continue;
        }
        PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry(info.name, getFolder()));
        // The catalog keeps the low 32 bits of the host file's size, as the enumerator reports them.
        entry->setSize(static_cast<std::int32_t>(info.size));
        listed.emplace_back(entry.get());
    }
    // A design is chosen by its number on the stick as in the machine's own folders: every listed
    // node carries its position from 1 (see NOTE 1).
    std::int32_t position = 0;
    for (const PCC::CatalogNodePtr& node : listed) {
        node->setProperty(PARI::ParameterConstPtr(
            new PARI::CParameter(PCC::kPropertyNodeIndex, PARI::VariantPtr(new PARI::CVariant(++position)))));
    }
    m_loaded.clear();
    m_listed.swap(listed);
    m_sideFiles.swap(sideFiles);
    if (cut) {
        reportCut();
    } else {
        m_cutReported = false;
    }
}

void CWin32FsNodeFactory::updateProperty(const PCC::CCatalogNode& node, PARI::CRwParamSet& properties, std::int32_t id)
{
    if (!m_designsMode || !node.isEntry() || !isDesignFile(node.getNodeName())) {
        return;
    }
    BTI::CMutexGuard lock(getMutex());
    const std::string base = upperCased(sideFileBase(node.getNodeName()));
    const struct {
        std::uint16_t id;
        const char* extension;
        const char* prefix;
    } kinds[] = {{kPropertyColourInformation, "INF", ""}, {kPropertyThumbnail, "BMP", kThumbnailPrefix}};
    for (const auto& kind : kinds) {
        if ((id != PCC::kAllProperties && id != kind.id) || properties.contains(kind.id)) {
            continue;
        }
        const auto file = m_sideFiles.find(base + kind.extension);
        if (file != m_sideFiles.end()) {
            readSideFile(properties, file->second, kind.id, kind.prefix);
        }
    }
}

void CWin32FsNodeFactory::readSideFile(PARI::CRwParamSet& properties, const std::string& fileName, std::uint16_t id,
                                       const std::string& prefix) const
{
    const std::string path = m_path + "\\" + fileName;
    std::unique_ptr<FSAI::IReader> reader = fileAccessFactory().createReader(0, path);
    if (reader == nullptr || !reader->isOk()) {
        return;
    }
    reader->seek(0, 2);
    const std::int32_t size = reader->tell();
    if (size <= 0) {
        return;
    }
    // The property's byte array holds at most kMaxSize bytes; a longer file is not cut.
    const std::size_t total = prefix.size() + static_cast<std::size_t>(size);
    if (total > BTI::CByteArray::kMaxSize) {
        traceText(TCSI::kTraceWarning, "side file too long, not read: ", path);
        return;
    }
    auto bytes = std::make_unique<BTI::CByteArray>(total);
    std::copy(prefix.begin(), prefix.end(), bytes->getData());
    reader->seek(0, 0);
    if (reader->read(bytes->getData() + prefix.size(), static_cast<std::uint32_t>(size)) !=
        static_cast<std::uint32_t>(size)) {
        return;
    }
    const PARI::ParameterPtr parameter(
        new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(std::move(bytes)))));
    properties.addParameter(parameter.get());
}

void CWin32FsNodeFactory::clearChildren()
{
    NodeList loaded;
    NodeList listed;
    BTI::CMutexGuard lock(getMutex());
    loaded.swap(m_loaded);
    listed.swap(m_listed);
}

bool CWin32FsNodeFactory::removeEntry(const std::string& name)
{
    if (!SDDI::checkEntryName(name, "removeEntry", &g_trace)) {
        return false;
    }
    BTI::CMutexGuard lock(getMutex());
    FSAI::IAbstractFactory& files = fileAccessFactory();
    const bool deleted = files.deleteFile(m_path + "\\" + name);
    // A design's side files go with it, unless the other design of their base name still uses
    // them ("rose.exp" and "rose.dst" share "rose.inf"). Also after a failed deletion: a store
    // whose write was refused left the side files without their design.
    if (m_designsMode && isDesignFile(name)) {
        const std::string base = m_path + "\\" + sideFileBase(name);
        if (!files.exists(base + "exp") && !files.exists(base + "dst")) {
            for (const char* extension : {"inf", "bmp"}) {
                if (files.exists(base + extension)) {
                    files.deleteFile(base + extension);
                }
            }
        }
    }
    return deleted;
}

bool CWin32FsNodeFactory::renameNode(PCC::CCatalogNode& node, const std::string& name)
{
    if (!node.isEntry() || !SDDI::checkEntryName(name, "renameNode", &g_trace) ||
        !acceptShownName(name, "renameNode")) {
        return false;
    }
    BTI::CMutexGuard lock(getMutex());
    const std::string oldName = node.getNodeName();
    FSAI::IAbstractFactory& files = fileAccessFactory();
    // The host never replaces a file of the new name.
    if (!files.moveFile(m_path + "\\" + oldName, m_path + "\\" + name)) {
        return false;
    }
    // A design's side files follow it, when the new name is a design's too.
    if (m_designsMode && isDesignFile(oldName) && isDesignFile(name)) {
        const std::string oldBase = m_path + "\\" + sideFileBase(oldName);
        const std::string newBase = m_path + "\\" + sideFileBase(name);
        for (const char* extension : {"inf", "bmp"}) {
            if (!files.exists(oldBase + extension)) {
                continue;
            }
            if (!files.moveFile(oldBase + extension, newBase + extension)) {
                traceText(TCSI::kTraceWarning, "a side file keeps its name: ", oldBase + extension);
                continue;
            }
            // The renamed design's properties, when asked for, come from the moved files.
            const std::string moved = sideFileBase(name) + extension;
            m_sideFiles.erase(upperCased(sideFileBase(oldName) + extension));
            m_sideFiles[upperCased(moved)] = moved;
        }
    }
    node.setNodeName(name);
    return true;
}

bool CWin32FsNodeFactory::removeFolder(const std::string& name)
{
    if (!SDDI::checkEntryName(name, "removeFolder", &g_trace)) {
        return false;
    }
    BTI::CMutexGuard lock(getMutex());
    return fileAccessFactory().removeDirectory(m_path + "\\" + name);
}

} // namespace SDDWin32

// NOTE 1: the embroidery screens select a design by the number typed (KVD_CATALOG_NODE_INDEX), which
// the internal drive's listings give every node; without it on the stick no number would find any
// of its designs. The position follows the listing, which the enumerator sorts by name.
//
// NOTE 2: a stick copied on a host may hold a folder of any size, and a folder of some tens of
// thousands of designs took the machine past its heap and its parameter pools, then past the
// 16-bit count of child links that each folder keeps. A listing therefore reads at most
// PCC::CCatalogFolder::kMaxChildren host entries, side files included, and the folder takes no new child beyond
// that bound, so the count of child links stays far below its range (the listed nodes, the nodes
// made since the listing and those of the listing before, still held while it is replaced). The
// user is told of the cut by a data error once, until the folder is listed whole again; the PC
// sees the Error line. The enumerator sorts by name, so the part listed is the first names.
