#include "host_link/ADX/CCmdDeleteFile.h"

#include "host_link/ADX/AdxTrace.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/CUtilities.h"

namespace ADX {

namespace {

// Codes of the Status reply.
constexpr std::uint32_t kDeleteCodeDeviceError = 11;
constexpr std::uint32_t kDeleteCodeNoEntry = 16;
constexpr std::uint32_t kDeleteCodeNoFolder = 17;

} // namespace

CCmdDeleteFile::CCmdDeleteFile(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*)
    : CDeviceCatalogCommand("CCmdDeleteFile", kDeleteCodeDeviceError)
{
    readPathBody(reader, bodyLength, "CCmdDeleteFile: invalid ID-tag in StoreFile message <", ">");
    g_trace.line(TCSI::kTraceInfo, "CCmdDeleteFile - Path <", m_path + ">");
}

bool CCmdDeleteFile::execute()
{
    return executeOnFile(m_fileName, "CCmdDeleteFile::execute: ");
}

void CCmdDeleteFile::onDeviceFound(SDDI::ILogicDevice&)
{
    g_trace.line(TCSI::kTraceInfo, "CCmdDeleteFile: found device <", m_deviceName + ">");
}

void CCmdDeleteFile::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdDeleteFile::visitFolder: ",
                 "<" + (folder.isNull() ? std::string() : folder->getNodeName()) + ">");
    // A sub-folder met while the target folder's children are taken: nothing to do.
    if (hasReachedTarget()) {
        return;
    }
    const PCC::CatalogFolderPtr current = stepAlongPath(folder, kDeleteCodeNoEntry, kDeleteCodeNoFolder);
    if (current.isNull()) {
        return;
    }
    // The path is consumed: the current folder holds the file.
    m_currentFolder = current;
    PCC::CCatalogFolder::CCatalogConstIterator children = current->getIterator(PCC::kPropertyNodeName, false);
    while (!m_found && current->hasNext(children)) {
        current->getNext(children)->accept(static_cast<PCC::ICatalogVisitor*>(this));
    }
    if (!m_found) {
        m_active = false;
        done(kDeleteCodeNoEntry);
    }
}

void CCmdDeleteFile::visitEntry(const PCC::CatalogEntryPtr& entry)
{
    if (!m_active || entry.isNull()) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdDeleteFile::visitEntry: <", entry->getNodeName() + ">");
    if (!m_path.empty() || m_found || m_device == nullptr || m_currentFolder.isNull()) {
        return;
    }
    std::string name = entry->getNodeName();
    SERI::CUtilities::toUpper(name);
    if (name != m_fileName) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdDeleteFile::visitEntry: delete file <", m_fileName + ">");
    m_found = true;
    beginRequest();
    m_device->deleteCatalogEntry(entry->getNodeName(), m_currentFolder, this);
}

// Told to the device's observers, not an answer to a request.
void CCmdDeleteFile::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&)
{
    succeed();
}

void CCmdDeleteFile::onDeviceSuccess()
{
    succeed();
}

} // namespace ADX
