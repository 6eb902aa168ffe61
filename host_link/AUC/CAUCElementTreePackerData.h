#pragma once
// Entry data of the folders "Personal" and "MyCombination": the stored object's bytes as chunks
// in the device record. Thread: the update subsystem's. Owned by its entry.
#include "host_link/AUC/CAUCEntryData.h"

#include <memory>

namespace AUC {

class CAUCElementTreePackerDataReader;

class CAUCElementTreePackerData : public CAUCEntryData {
public:
    CAUCElementTreePackerData();
    ~CAUCElementTreePackerData() override;

    const char* getName() const override { return "AUCElementTreePackerData"; }
    void backupFrom(const SDDI::DeviceCatalogReaderPtr& reader) override;
    void restoreTo(const SDDI::DeviceCatalogWriterPtr& writer) override;

private:
    std::unique_ptr<CAUCElementTreePackerDataReader> m_adapter;
};

} // namespace AUC
