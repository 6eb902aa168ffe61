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
    takeVisitedFolder(folder);
}

void CAUCDeviceErase::visitEntry(const PCC::CatalogEntryConstPtr& entry)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "visitEntry( '", entry->getNodeName().c_str(), "');");
    m_entryNode = toEntry(entry);
    m_logicDevice->deleteCatalogEntry(entry->getNodeName(), m_currentFolder, this);
}

void CAUCDeviceErase::logicDeviceSuccess()
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "logicDeviceSuccess();");
    post(new evAUCGetNextChild);
}

void CAUCDeviceErase::onGetNextChild()
{
    if (!acceptNextChild(this)) {
        finishFolder();
    }
}

void CAUCDeviceErase::finishFolder()
{
    if (PCC::CatalogFolderPtr next = finishCurrentFolder(); !next.isNull()) {
        visitFolder(next);
    }
}

} // namespace AUC
