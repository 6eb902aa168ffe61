#pragma once
// Check task: succeeds when every required name occurs among the entries of the device's root
// folder ("PC_CARD/Backup", or "PC_CARD" for a flat backup), else fails with eTR_InvalidFiles.
// Sub-folders are passed over. The required names are added before each start and emptied at the
// end of every run. Thread and ownership as CAUCDevice.
#include "host_link/AUC/CAUCDevice.h"
#include "persistence/PCC/IConstCatalogVisitor.h"

#include <string>
#include <vector>

namespace AUC {

class CAUCDeviceCheckForFiles : public CAUCDevice, public PCC::IConstCatalogVisitor {
public:
    explicit CAUCDeviceCheckForFiles(FwThread* thread);
    ~CAUCDeviceCheckForFiles() override;

    void addRequiredFile(const char* fileName);

    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;
    void onReceiveFolder(const PCC::CatalogFolderPtr& folder) override;

    // The step of the check task's running state for a posted entry visit.
    void onVisitEntry(const PCC::CatalogEntryPtr& entry);

private:
    void continueWalk(bool post);
    void finish();

    bool m_rootFolderSeen = false;
    std::vector<std::string> m_requiredFiles;
};

} // namespace AUC
