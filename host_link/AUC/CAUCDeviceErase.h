#pragma once
// Erase task: deletes every catalog entry of a user folder and of all its sub-folders; the folders
// stay. Thread and ownership as CAUCDevice.
#include "host_link/AUC/CAUCDevice.h"
#include "persistence/PCC/IConstCatalogVisitor.h"

namespace AUC {

class CAUCDeviceErase : public CAUCDevice, public PCC::IConstCatalogVisitor {
public:
    explicit CAUCDeviceErase(FwThread* thread);
    ~CAUCDeviceErase() override;

    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;

    void onGetNextChild() override;
    void onReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    // The answer to a deletion: on to the next child.
    void logicDeviceSuccess() override;

private:
    void finishFolder();
};

} // namespace AUC
