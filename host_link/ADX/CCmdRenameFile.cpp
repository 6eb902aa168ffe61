#include "host_link/ADX/CCmdRenameFile.h"

#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CDevicePath.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDD/CCatalogEntryFinder.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CUtilities.h"

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kRenameCodeBadName = 4;
constexpr std::uint32_t kRenameCodeExists = 14;
constexpr std::uint32_t kRenameCodeDeviceError = 15;
constexpr std::uint32_t kRenameCodeNoEntry = 16;
constexpr std::uint32_t kRenameCodeNoFolder = 23;

} // namespace

CCmdRenameFile::CCmdRenameFile(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*)
    : CDeviceCatalogCommand("CCmdRenameFile", kRenameCodeDeviceError)
{
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        if (tag == "SourcePath") {
            if (!readValueText(reader, valueLength, m_path)) {
                break;
            }
            m_active = true;
        } else if (tag == "DestinationName") {
            if (!readValueText(reader, valueLength, m_destinationName)) {
                break;
            }
        } else {
            skipUnknownTag(reader, "Invalid ID-tag in StoreFile message: ", tag, valueLength);
        }
    }
}

bool CCmdRenameFile::execute()
{
    if (!m_active) {
        return false;
    }
    const std::string name = splitPath();
    m_fileName = name;
    SERI::CUtilities::toUpper(m_fileName);
    SERI::CUtilities::toUpper(m_destinationName);
    if (CDevicePath::isRefusedName(name) || CDevicePath::isRefusedName(m_destinationName)) {
        g_trace.line(TCSI::kTraceError,
                     "CCmdRenameFile: no file or no new name: ", "<" + name + "> <" + m_destinationName + ">");
        setErrorCode(kRenameCodeBadName);
        return false;
    }
    m_entryNames = {m_fileName, m_destinationName};
    return requestDevice("CCmdRenameFile::execute: ", "<" + m_deviceName + "> <" + m_path + "> <" + m_fileName + ">");
}

void CCmdRenameFile::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active || m_searched || folder.isNull()) {
        return;
    }
    m_searched = true;
    adjustPath(m_path);
    if (m_path.empty()) {
        m_targetFolder = folder;
    } else {
        SDD::CCatalogEntryFinder finder;
        m_targetFolder = finder.findFolder(getFolder(), m_path);
    }
    if (m_targetFolder.isNull()) {
        g_trace.line(TCSI::kTraceError, "CCmdRenameFile::visitFolder: folder <", m_path + "> not found!");
        done(kRenameCodeNoFolder);
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdRenameFile::visitFolder: found folder <", m_targetFolder->getNodeName() + ">.");
    if (entryExists(m_deviceName, m_targetFolder->getNodeName(), m_destinationName)) {
        g_trace.line(TCSI::kTraceInfo, "CCmdRenameFile::visitFolder: file <", m_destinationName + "> already exists.");
        done(kRenameCodeExists);
        return;
    }
    // Only entries get a new name: a sub-folder of the file's name is passed over, so that the
    // walk never enters it (see NOTE 1).
    const PCC::CatalogFolderPtr target = m_targetFolder;
    PCC::CCatalogFolder::CCatalogConstIterator children = target->getIterator(PCC::kPropertyNodeName, false);
    while (!m_renameRequested && target->hasNext(children)) {
        const PCC::CatalogNodePtr child = target->getNext(children);
        if (child.isNull() || !child->isEntry()) {
            continue;
        }
        std::string name = child->getNodeName();
        SERI::CUtilities::toUpper(name);
        if (name == m_fileName) {
            child->accept(static_cast<PCC::ICatalogVisitor*>(this));
        }
    }
    if (!m_renameRequested) {
        done(kRenameCodeNoEntry);
    }
}

void CCmdRenameFile::visitEntry(const PCC::CatalogEntryPtr& entry)
{
    if (!m_active || entry.isNull()) {
        return;
    }
    // The device hands back the entry under its new name.
    if (m_renameRequested) {
        succeed();
        return;
    }
    std::string name = entry->getNodeName();
    SERI::CUtilities::toUpper(name);
    if (name != m_fileName || m_device == nullptr) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdRenameFile::visitEntry: renaming from <",
                 m_fileName + "> to <" + m_destinationName + ">");
    m_renameRequested = true;
    SDDI::SharedParamSetPtr request(new SDDI::CSharedParamSet);
    request->addParameter(PARI::ParameterPtr(
        new PARI::CParameter(PCC::kPropertyNodeName, PARI::VariantPtr(new PARI::CVariant(m_destinationName)))));
    beginRequest();
    m_device->changeCatalogEntry(entry, request, false, this);
}

// Told to the device's observers, not an answer to a request.
void CCmdRenameFile::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder)
{
    const std::string name = folder.isNull() ? std::string() : folder->getNodeName();
    g_trace.line(TCSI::kTraceInfo, "CCmdRenameFile::logicDeviceCatalogChanged <", name + ">");
    succeed();
}

void CCmdRenameFile::onDeviceSuccess()
{
    succeed();
}

} // namespace ADX

// NOTE 1: A sub-folder whose name, upper-cased, equals the file's name would be visited as the
// target folder's child. With a folder path it would find the same target folder again from the
// root and meet the same sub-folder without end; without one it would become the target folder
// and its own children would be searched. Folders are not renamed by this command: such a name
// ends it with code 16, as a file that is not there.
