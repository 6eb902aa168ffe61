#include "host_link/ADX/CCmdDeleteFolder.h"

#include "host_link/ADX/AdxTrace.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CUtilities.h"

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kFolderCodeNoFolder = 17;
constexpr std::uint32_t kFolderCodeNoDeviceName = 21;
constexpr std::uint32_t kFolderCodeNotFound = 23;
constexpr std::uint32_t kFolderCodeNotEmpty = 24;
constexpr std::uint32_t kFolderCodeNotAllowed = 25;

} // namespace

CCmdDeleteFolder::CCmdDeleteFolder(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*)
    : CDeviceCatalogCommand("CCmdDeleteFolder", kFolderCodeNoFolder)
{
    keepReader(&reader);
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        if (tag == "Path") {
            if (!readValueText(reader, valueLength, m_path)) {
                break;
            }
            m_active = true;
            g_trace.line(TCSI::kTraceInfo, "CCmdDeleteFolder - Path      >", m_path + "<");
        } else {
            skipUnknownTag(reader, "Invalid ID-tag in DeleteFolder message: ", tag, valueLength);
        }
    }
}

bool CCmdDeleteFolder::execute()
{
    g_trace.line(TCSI::kTraceInfo, "CCmdDeleteFolder::execute...");
    if (!m_active) {
        return false;
    }
    m_folderName = splitPath();
    if (m_deviceName.empty()) {
        g_trace.line(TCSI::kTraceInfo, "No device name given.");
        setErrorCode(kFolderCodeNoDeviceName);
        return false;
    }
    if (m_deviceName != kDevice) {
        g_trace.line(TCSI::kTraceInfo, "Deleting a folder on device <", m_deviceName + "> is not allowed!");
        setErrorCode(kFolderCodeNotAllowed);
        return false;
    }
    if (refuseName(m_folderName, "folder")) {
        return false;
    }
    return requestDevice("CCmdDeleteFolder::execute: Device ",
                         "<" + m_deviceName + "> <" + m_path + "> <" + m_folderName + ">");
}

void CCmdDeleteFolder::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active || hasReachedTarget()) {
        return;
    }
    const PCC::CatalogFolderPtr current = stepAlongPath(folder, kFolderCodeNotFound, kFolderCodeNoFolder,
                                                        "CCmdDeleteFolder::visitFolder - no childs found for <");
    if (!current.isNull()) {
        deleteChildOf(current);
    }
}

void CCmdDeleteFolder::deleteChildOf(const PCC::CatalogFolderPtr& parent)
{
    // The requested name is compared upper-cased with the stored name as it is.
    std::string wanted = m_folderName;
    SERI::CUtilities::toUpper(wanted);
    PCC::CCatalogFolder::CCatalogConstIterator children = parent->getIterator(PCC::kPropertyNodeName, false);
    while (!m_found && parent->hasNext(children)) {
        const PCC::CatalogNodePtr child = parent->getNext(children);
        const std::string& name = child->getNodeName();
        // An entry of that name is no folder to delete.
        if (name != wanted || child->isEntry()) {
            g_trace.line(TCSI::kTraceInfo, "CCmdDeleteFolder::visitFolder - <", name + "> ignoring");
            continue;
        }
        g_trace.line(TCSI::kTraceInfo, "CCmdDeleteFolder::visitFolder - <", name + "> check if empty");
        const auto& target = static_cast<const PCC::CCatalogFolder&>(*child);
        const PCC::CCatalogFolder::CCatalogConstIterator inside = target.getIterator(PCC::kAllProperties, true);
        if (target.hasNext(inside)) {
            g_trace.line(TCSI::kTraceError, "CCmdDeleteFolder::visitFolder - <", name + "> is NOT empty!");
            m_active = false;
            done(kFolderCodeNotEmpty);
            return;
        }
        g_trace.line(TCSI::kTraceInfo, "CCmdDeleteFolder::visitFolder - <", name + "> deleting");
        m_found = true;
        beginRequest();
        m_device->deleteCatalogFolder(name, parent, this);
    }
    if (!m_found) {
        g_trace.line(TCSI::kTraceError, "CCmdDeleteFolder::visitFolder - <", parent->getNodeName() + "> NOT found!");
        m_active = false;
        done(kFolderCodeNotFound);
    }
}

void CCmdDeleteFolder::onFolderReceived(const PCC::CatalogFolderPtr& folder)
{
    if (m_found) {
        succeed();
        return;
    }
    CDeviceCatalogCommand::onFolderReceived(folder);
}

void CCmdDeleteFolder::onDeviceSuccess()
{
    succeed();
}

} // namespace ADX
