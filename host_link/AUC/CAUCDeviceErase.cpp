#include "host_link/AUC/CAUCDeviceErase.h"

#include "host_link/AUC/AUCEvents.h"
#include "host_link/AUC/AucTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/ILogicDevice.h"

namespace AUC {

CAUCDeviceErase::CAUCDeviceErase(FwThread* thread) : CAUCDevice(thread) {}

CAUCDeviceErase::~CAUCDeviceErase() = default;

void CAUCDeviceErase::onReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    TCSI_ASSERT(!folder.isNull());
    folder->accept(static_cast<PCC::IConstCatalogVisitor*>(this));
}

void CAUCDeviceErase::visitFolder(const PCC::CatalogFolderConstPtr& folder)
{
    if (m_currentFolder.isNull()) {
        makeCurrentFolder(toFolder(folder));
    } else {
        m_folderStack.push_back(toFolder(folder));
    }
    post(new evAUCGetNextChild);
}

void CAUCDeviceErase::visitEntry(const PCC::CatalogEntryConstPtr& entry)
{
    traceLine(TCSI::kTraceInfo, TCSI::kCategoryIn, "visitEntry( '", entry->getNodeName().c_str(), "');");
    m_entryNode = toEntry(entry);
    m_logicDevice->deleteCatalogEntry(entry->getNodeName(), m_currentFolder, this);
}

void CAUCDeviceErase::logicDeviceSuccess()
{
    traceLine(TCSI::kTraceInfo, TCSI::kCategoryIn, "logicDeviceSuccess();");
    post(new evAUCGetNextChild);
}

void CAUCDeviceErase::onGetNextChild()
{
    if (hasNextChild()) {
        PCC::CatalogNodePtr child = takeNextChild();
        TCSI_ASSERT(!child.isNull());
        child->accept(static_cast<PCC::IConstCatalogVisitor*>(this));
        return;
    }
    finishFolder();
}

void CAUCDeviceErase::finishFolder()
{
    deleteEntries();
    if (m_folderStack.empty()) {
        reportSucceeded();
        return;
    }
    m_currentFolder = PCC::CatalogFolderPtr();
    PCC::CatalogFolderPtr next = m_folderStack.back();
    m_folderStack.pop_back();
    visitFolder(next);
}

} // namespace AUC
