#pragma once
// The PC's "FileExist": whether a file of the name exists. Its tag "Path" names the device, the
// folder path and the file ("FileName" is accepted and traced, but the name looked for is always
// the last component of the path, upper-cased). Only the user designs ("EmbroideryUserDesigns")
// are looked into (CCmdBase::entryExists); for every other device the answer is "false". The
// reply "FileExistResult" holds "FileName" (the path with the name upper-cased) and "FileFound",
// also when the command fails.
// Thread: made, executed and answered (getReply) on the host service's thread; the device
// manager's answers run on the storage-device manager's thread. Owned by the host service; lives
// until the device has answered every request it sent (CCmdBase::release).
#include "host_link/ADX/CCmdBase.h"
#include "persistence/PCC/ICatalogVisitor.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"

#include <cstdint>
#include <string>

namespace BTI {
class ITypedReader;
}
namespace PLAI {
class IPersistenceMGR;
}

namespace ADX {

class CCmdFileExist : public CCmdBase,
                      public SDDI::IDeviceNotificationCB,
                      public PCC::ICatalogVisitor,
                      public SDDI::ILogicDeviceClientCB {
public:
    static constexpr const char* kName = "FileExist";

    // Reads the body: "FileName" and "Path"; any other tag is skipped with a Warning. The
    // persistence manager is not used.
    CCmdFileExist(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR* persistence);

    // Splits the path and asks for the device; false without a "FileName" or "Path" tag (code 0)
    // and for a path that names no file (code 4).
    bool execute() override;
    const char* getName() const override { return kName; }
    // The "FileExistResult" reply, built anew on every call.
    std::string& getReply() override;
    bool isAsynchronous() const override { return true; }

    // ---- The check (storage-device manager's thread) ----
    void visitEntry(const PCC::CatalogEntryPtr&) override {}
    // The device's root: looks for the file and ends.
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

    // ---- SDDI::IDeviceNotificationCB ----
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;

    // ---- SDDI::ILogicDeviceClientCB ----
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&) override {}
    // Ends with code 17.
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string&) override;
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&) override;
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&) override;
    void logicDeviceSuccess() override;

private:
    std::string m_deviceName;
    // The answer.
    bool m_found = false;
    // The "FileName" value; replaced by execute with the last component of the path, upper-cased.
    std::string m_fileName;
    // Set by a "FileName" or a "Path" tag.
    bool m_active = false;
    // The "Path" value.
    std::string m_path;
    // The folder path between the device and the file name, after execute.
    std::string m_folderPath;
    SDDI::ILogicDevice* m_device = nullptr;
};

} // namespace ADX
