#include "host_link/AUC/CAUCDeviceCheckForFiles.h"

#include "host_link/AUC/AUCEvents.h"
#include "host_link/AUC/AucTrace.h"
#include "host_link/AUC/CAUCDeviceStates.h"
#include "host_link/AUC/IAUCTaskResult.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogEntry.h"

#include <algorithm>

namespace AUC {

namespace {

// The running state of the check task: also takes the posted entry visits (a transition from
// running to running around the visit).
class CAUCDeviceCheckForFiles_running : public CAUCDevice_running {
public:
    CAUCDeviceCheckForFiles_running(CAUCDeviceCheckForFiles* task, FwComponentState* root)
        : CAUCDevice_running(task, root), m_task(task)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        FwEvent* event = m_task->getCurrentEvent();
        if (event != nullptr && evAUCVisitEntry::isA(event)) {
            exitState();
            m_task->onVisitEntry(static_cast<evAUCVisitEntry*>(event)->payload);
            enterState();
            return FwReactive::kConsumed;
        }
        return CAUCDevice_running::takeEvent(eventId);
    }

private:
    CAUCDeviceCheckForFiles* m_task;
};

} // namespace

CAUCDeviceCheckForFiles::CAUCDeviceCheckForFiles(FwThread* thread) : CAUCDevice(thread)
{
    setRunningState(std::make_unique<CAUCDeviceCheckForFiles_running>(this, getRootComponent()));
}

CAUCDeviceCheckForFiles::~CAUCDeviceCheckForFiles() = default;

void CAUCDeviceCheckForFiles::addRequiredFile(const char* fileName)
{
    TCSI_ASSERT(fileName != nullptr);
    m_requiredFiles.emplace_back(fileName);
}

void CAUCDeviceCheckForFiles::onReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    TCSI_ASSERT(!folder.isNull());
    m_rootFolderSeen = false;
    folder->accept(static_cast<PCC::IConstCatalogVisitor*>(this));
}

void CAUCDeviceCheckForFiles::visitFolder(const PCC::CatalogFolderConstPtr& folder)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "visitFolder( '", folder->getNodeName().c_str(), "');");
    if (!m_rootFolderSeen) {
        m_rootFolderSeen = true;
        makeCurrentFolder(toFolder(folder));
    }
    continueWalk(false);
}

void CAUCDeviceCheckForFiles::visitEntry(const PCC::CatalogEntryConstPtr& entry)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "visitEntry( '", entry->getNodeName().c_str(), "');");
    m_entryNode = toEntry(entry);
    auto found = std::find(m_requiredFiles.begin(), m_requiredFiles.end(), entry->getNodeName());
    if (found != m_requiredFiles.end()) {
        m_requiredFiles.erase(found);
    }
    continueWalk(true);
}

void CAUCDeviceCheckForFiles::onVisitEntry(const PCC::CatalogEntryPtr& entry)
{
    TCSI_ASSERT(!entry.isNull());
    entry->accept(static_cast<PCC::IConstCatalogVisitor*>(this));
}

void CAUCDeviceCheckForFiles::continueWalk(bool post)
{
    if (!hasNextChild()) {
        finish();
        return;
    }
    PCC::CatalogNodePtr child = takeNextChild();
    TCSI_ASSERT(!child.isNull());
    // Sub-folders are passed over within this step; an entry met after an entry is visited in
    // a step of its own.
    if (post && child->isEntry()) {
        this->post(new evAUCVisitEntry(PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(child.get()))));
        return;
    }
    child->accept(static_cast<PCC::IConstCatalogVisitor*>(this));
}

void CAUCDeviceCheckForFiles::finish()
{
    if (m_requiredFiles.empty()) {
        reportSucceeded();
    } else {
        reportFailed(IAUCTaskResult::eTR_InvalidFiles);
    }
    m_requiredFiles.clear();
}

} // namespace AUC
