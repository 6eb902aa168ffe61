#pragma once
// Restore task: reads the device record of each folder of a user folder's tree back from the
// backup folder and recreates its objects on the device ("MyCombination": an existing entry of the
// same name is updated, entries without data are passed over). A folder whose record cannot be
// read ends the run with eTR_InvalidFiles. Object ids that the device gives "Personal" objects anew
// are collected and handed to persistence by finish. Thread and ownership as CAUCDevice.
#include "host_link/AUC/CAUCDevice.h"
#include "persistence/PCC/IConstCatalogVisitor.h"
#include "persistence/PLAI/IReceiveDataCB.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace AUC {

class CAUCDeviceRestore : public CAUCDevice, public PCC::IConstCatalogVisitor, public PLAI::IReceiveDataCB {
public:
    using ObjectIdPairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

    // A device client whose answers are all ignored: for the folder property changes whose answer
    // the restore does not wait for. One process-wide instance (instance()).
    class CDummyClientCB : public SDDI::ILogicDeviceClientCB {
    public:
        static CDummyClientCB* instance();
        void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&) override {}
        void logicDeviceError() override {}
        void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr&) override {}
        void logicDeviceReceiveEntryName(const std::string&) override {}
        void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr&) override {}
        void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&) override {}
        void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&) override {}
        void logicDeviceSuccess() override {}
    };

    explicit CAUCDeviceRestore(FwThread* thread);
    ~CAUCDeviceRestore() override;

    // Hands the object-id pairs of the runs since the last finish to persistence ("PropertyStream")
    // and empties them; nothing is asked without pairs.
    void finish();
    const ObjectIdPairs& getObjectIdPairs() const { return m_objectIdPairs; }
    // Reads the record of the folder of that name from the backup folder into the task (".bin"
    // from format version 3 on, ".xml" before), as the walk does for each folder; false when the
    // file is missing or does not read as a record (its entries are then deleted).
    bool loadRecord(const std::string& folderName);

    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;

    void onReceiveEntry(const PCC::CatalogEntryPtr& entry) override;
    void onReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void onReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer) override;

    // PLAI::IReceiveDataCB: the answer to the patch is not awaited.
    void receiveData(std::uintptr_t) override {}
    void receiveStatus(std::uint32_t) override {}

private:
    bool readRecord(const std::string& folderName);
    void restoreNextEntry();

    std::size_t m_cursor = 0;
    ObjectIdPairs m_objectIdPairs;
};

} // namespace AUC
