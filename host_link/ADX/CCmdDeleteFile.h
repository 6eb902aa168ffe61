#pragma once
// The PC's "DeleteFile": deletes one file of any storage device. Its one tag "Path" names the
// device, the folder path and the file; the command asks the device manager for the device, opens
// the device's catalog, walks one folder per path segment and asks the device to delete the
// entry whose name, upper-cased, equals the requested one upper-cased. It ends through done
// when the device has answered: Status Result "true" on success, else the code of the failure.
// Thread: made and executed on the host service's thread; the device manager's answers and the
// walk run on the storage-device manager's thread. Owned by the host service; lives until the
// device has answered every request it sent (CCmdBase::release).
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

class CCmdDeleteFile : public CCmdBase,
                       public PCC::ICatalogVisitor,
                       public SDDI::IDeviceNotificationCB,
                       public SDDI::ILogicDeviceClientCB {
public:
    static constexpr const char* kName = "DeleteFile";

    // Reads the body: "Path"; any other tag is skipped with a Warning. The persistence manager is
    // not used.
    CCmdDeleteFile(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR* persistence);

    // Splits the path and asks for the device; false (code 0) without a "Path" tag, false (code
    // 4) when the path names no file.
    bool execute() override;
    const char* getName() const override { return kName; }
    // The Status reply; Result "false" and the error code while the file was not deleted.
    std::string& getReply() override;
    bool isAsynchronous() const override { return true; }

    // ---- The walk (storage-device manager's thread) ----
    void visitEntry(const PCC::CatalogEntryPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

    // ---- SDDI::IDeviceNotificationCB ----
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;

    // ---- SDDI::ILogicDeviceClientCB ----
    // Taken as the deletion's success, as logicDeviceSuccess.
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;
    // Ends with code 11.
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string&) override;
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&) override;
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&) override;
    void logicDeviceSuccess() override;

private:
    // The Status reply with Result "true", then done (0).
    void succeed();

    // The folder that holds the file, once the walk has reached it.
    PCC::CatalogFolderPtr m_currentFolder;
    std::string m_deviceName;
    // Set when the delete request has been sent.
    bool m_found = false;
    // Upper-cased by execute.
    std::string m_fileName;
    // Set by a "Path" tag; cleared when the walk fails.
    bool m_active = false;
    // The "Path" value; after execute the folder path, consumed one segment per visit.
    std::string m_path;
    bool m_atRoot = false;
    SDDI::ILogicDevice* m_device = nullptr;
};

} // namespace ADX
