#pragma once
// Backup task: writes every catalog object of a user folder ("Personal", "MyCombination",
// "MyDesign") into device records in the backup folder of the memory stick, one record file per
// catalog folder, named after the folder (".bin", binary form, from format version 3 on; ".xml"
// before). Sub-folders are written after all children of their parent, the last found first.
// Thread and ownership as CAUCDevice.
#include "host_link/AUC/CAUCDevice.h"
#include "persistence/PCC/IConstCatalogVisitor.h"

namespace AUC {

class CAUCDeviceBackup : public CAUCDevice, public PCC::IConstCatalogVisitor {
public:
    explicit CAUCDeviceBackup(FwThread* thread);
    ~CAUCDeviceBackup() override;

    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;

    void onGetNextChild() override;
    void onReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void onReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader) override;

private:
    void finishFolder();
};

} // namespace AUC
