#include "persistence/PLA/CXMLFileNodeFactory.h"

#include "framework/BTI/CByteArray.h"
#include "framework/BTI/CMutexGuard.h"
#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PLA/CZIPFileReader.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/SDDI/EntryNames.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "serialisation/SERI/CXMLENVParser.h"
#include "serialisation/SERI/IStreamer.h"

#include <string>
#include <utility>
#include <vector>

namespace PLA {

namespace {

constexpr std::uint16_t kPropertyColourInformation = 79; // EBY_DESIGN_COLOR_INFORMATION
constexpr std::int32_t kSeekSet = 0;
constexpr std::int32_t kSeekEnd = 2;

bool isDesignName(const std::string& name)
{
    if (name.size() < 4) {
        return false;
    }
    const std::string extension = name.substr(name.size() - 4);
    return BTI::equalsIgnoreCase(extension.c_str(), ".exp") || BTI::equalsIgnoreCase(extension.c_str(), ".dst");
}

// The whole content of a host file that is not empty and fits a byte array; null otherwise.
std::unique_ptr<BTI::CByteArray> readColourInformation(const std::string& path)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        return nullptr;
    }
    std::unique_ptr<FSAI::IReader> file = files->createReader(0, path);
    if (file == nullptr || !file->isOk()) {
        return nullptr;
    }
    file->seek(0, kSeekEnd);
    const std::int32_t size = file->tell();
    if (size <= 0) {
        return nullptr;
    }
    if (static_cast<std::size_t>(size) > BTI::CByteArray::kMaxSize) {
        g_trace.line(TCSI::kTraceWarning, "Colour information too large, left out: ", path);
        return nullptr;
    }
    auto bytes = std::make_unique<BTI::CByteArray>(static_cast<std::size_t>(size));
    file->seek(0, kSeekSet);
    if (file->read(bytes->getData(), static_cast<std::uint32_t>(size)) != static_cast<std::uint32_t>(size)) {
        return nullptr;
    }
    return bytes;
}

// The "MetaParams" of the member's XMLENV text as a parameter set, or null.
std::unique_ptr<PARI::CRwParamSet> readMetaParams(SERI::IFileContainer& container, const std::string& member)
{
    SERI::IFileContainer::ReaderPtr reader = container.openMember(member);
    if (reader.get() == nullptr) {
        return nullptr;
    }
    reader->seek(0, kSeekEnd);
    const std::int32_t size = reader->tell();
    reader->seek(0, kSeekSet);
    // Only the head up to "MetaParams" is read; a member without one is read whole (see NOTE 1).
    if (size < 0 || static_cast<std::uint32_t>(size) > CZIPFileReader::kMaxMemberBufferSize) {
        g_trace.line(TCSI::kTraceWarning, "Member too large for its MetaParams: ", member);
        return nullptr;
    }
    SERI::CXMLENVParser parser;
    parser.setStopElement("MetaParams");
    SERI::CXMLENVElement* root = parser.parse(reader.get());
    if (root == nullptr) {
        return nullptr;
    }
    auto properties = std::make_unique<PARI::CRwParamSet>();
    SERI::CXMLENV2ObjStreamer streamer(root, nullptr);
    SERI::CComplexAttribute attribute("MetaParams", properties.get());
    streamer.addComplex(attribute);
    if (streamer.getStatus() != SERI::kStreamGood) {
        return nullptr;
    }
    return properties;
}

} // namespace

CXMLFileNodeFactory::CXMLFileNodeFactory(std::string path) : m_path(std::move(path)) {}

CXMLFileNodeFactory::~CXMLFileNodeFactory()
{
    clearChildren();
    m_container = SERI::IFileContainer::ContainerPtr();
}

PCC::CatalogEntryPtr CXMLFileNodeFactory::createEntry(const std::string& name, const PARI::IParameterSet&)
{
    g_trace.line(TCSI::kTraceInfo, "properties are ignored", "");
    return createEntry(name);
}

PCC::CatalogEntryPtr CXMLFileNodeFactory::createEntry(const std::string& name)
{
    BTI::CMutexGuard lock(getMutex());
    if (!SDDI::checkEntryName(name, "createEntry")) {
        return PCC::CatalogEntryPtr();
    }
    PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry(name, getFolder()));
    m_loaded.emplace_back(entry.get());
    return entry;
}

PCC::CatalogFolderPtr CXMLFileNodeFactory::createFolder(const std::string&)
{
    return PCC::CatalogFolderPtr();
}

void CXMLFileNodeFactory::clearChildren()
{
    NodeList loaded;
    NodeList children;
    BTI::CMutexGuard lock(getMutex());
    loaded.swap(m_loaded);
    children.swap(m_children);
    // The next getChildren lists the archive again (see NOTE 3).
    m_stale = true;
}

bool CXMLFileNodeFactory::removeEntry(const std::string& name)
{
    BTI::CMutexGuard lock(getMutex());
    if (!SDDI::checkEntryName(name, "removeEntry")) {
        return false;
    }
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    const bool deleted = files != nullptr && files->deleteFile(m_path + "\\" + name);
    m_stale = deleted;
    return deleted;
}

bool CXMLFileNodeFactory::removeFolder(const std::string&)
{
    BTI::CMutexGuard lock(getMutex());
    m_stale = false;
    return false;
}

const PCC::IChildNodeFactory::NodeList& CXMLFileNodeFactory::getChildren()
{
    BTI::CMutexGuard lock(getMutex());
    if (m_stale || m_container.get() == nullptr) {
        list();
    }
    return m_children;
}

void CXMLFileNodeFactory::list()
{
    const std::size_t slash = m_path.rfind('/');
    const std::string archiveName = (slash == std::string::npos ? m_path : m_path.substr(slash + 1)) + ".zip";
    m_container = SERI::IFileContainer::CFactory::instance().openContainer(archiveName);
    if (m_container.get() == nullptr) {
        return;
    }
    std::vector<std::string> members;
    m_container->getMembers(members);
    clearChildren();
    for (const std::string& member : members) {
        if (member == "." || member == "..") {
            continue;
        }
        if (!SDDI::isSafeMemberName(member)) {
            g_trace.line(TCSI::kTraceWarning, "ZIP member outside its folder left out: ", archiveName + "|" + member);
            continue;
        }
        const std::size_t separator = member.find('/');
        const bool inSubDirectory = separator != std::string::npos && separator != member.size() - 1;
        if (!inSubDirectory && m_loaded.size() == PCC::CCatalogFolder::kMaxChildren) {
            reportDataError("ZIP archive " + archiveName + " holds more than " +
                            std::to_string(PCC::CCatalogFolder::kMaxChildren) + " members: only the first are listed");
            break;
        }
        if (separator == member.size() - 1) {
            addFolder(member.substr(0, separator));
        } else if (separator != std::string::npos) {
            // Inside a sub-directory: listed by that folder's own archive (see NOTE 2).
            continue;
        } else if (isDesignName(member)) {
            addDesign(member);
        } else {
            addMember(archiveName, member);
        }
    }
    m_children.swap(m_loaded);
    m_loaded.clear();
    m_stale = false;
}

void CXMLFileNodeFactory::addFolder(const std::string& name)
{
    auto factory = std::make_unique<CXMLFileNodeFactory>(m_path + "\\" + name);
    m_loaded.emplace_back(new PCC::CCatalogFolder(name, getFolder(), std::move(factory)));
}

void CXMLFileNodeFactory::addDesign(const std::string& name)
{
    PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry(name, getFolder()));
    TCSI_ASSERT_AT(!entry.isNull(), 178);
    m_loaded.emplace_back(entry.get());
    const std::string colourFile = m_path + "\\" + name.substr(0, name.size() - 3) + "inf";
    if (std::unique_ptr<BTI::CByteArray> bytes = readColourInformation(colourFile)) {
        entry->setProperty(PARI::ParameterConstPtr(
            new PARI::CParameter(kPropertyColourInformation, PARI::VariantPtr(new PARI::CVariant(std::move(bytes))))));
    }
}

void CXMLFileNodeFactory::addMember(const std::string& archiveName, const std::string& member)
{
    PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry(archiveName + "|" + member, getFolder()));
    TCSI_ASSERT_AT(!entry.isNull(), 220);
    m_loaded.emplace_back(entry.get());
    if (std::unique_ptr<PARI::CRwParamSet> properties = readMetaParams(*m_container.get(), member)) {
        entry->setPropertySet(std::move(properties));
    }
}

} // namespace PLA

// NOTE 1: The parser stops after the first "MetaParams" element, which leads a member's text, so
// a listing reads only the heads of its members. A member without one is parsed whole; members
// beyond the bound that random access of a member has are left without properties instead.
//
// NOTE 2: ZIP archives name a sub-directory as a member ending in "/" and the files in it with
// the directory in front. Only the archive's own top level is listed: a top-level directory
// becomes a folder whose factory lists the archive named after its path, and members further
// down are not listed here.
//
// NOTE 3: the catalog's users drop a folder's children to have them read anew (a change of an
// entry looks the entry up in the re-read folder, a unique name is made from the re-read list).
// Were the listing not marked stale, the next getChildren would answer the emptied list, and the
// folder would look empty until an entry was deleted.
