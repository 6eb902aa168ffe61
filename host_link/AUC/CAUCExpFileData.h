#pragma once
// Entry data of the folder "MyDesign": in the current backup format the design's bytes go to a
// file of the entry's name in the backup folder, beside the device record; in older formats they
// are chunks as for the other folders. Thread: the update subsystem's. Owned by its entry.
#include "host_link/AUC/CAUCEntryData.h"

#include <memory>

namespace AUC {

class CAUCExpFileDataReader;

class CAUCExpFileData : public CAUCEntryData {
public:
    CAUCExpFileData();
    ~CAUCExpFileData() override;

    const char* getName() const override { return "CAUCExpFileData"; }
    void backupFrom(const SDDI::DeviceCatalogReaderPtr& reader) override;
    void restoreTo(const SDDI::DeviceCatalogWriterPtr& writer) override;

private:
    std::unique_ptr<CAUCExpFileDataReader> m_adapter;
};

} // namespace AUC
