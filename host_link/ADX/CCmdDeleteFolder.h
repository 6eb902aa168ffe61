#pragma once
// The PC's "DeleteFolder": deletes an empty folder of the embroidery stick "EBY_PC_CARD". Its one
// tag "Path" names the device, the folder path and the folder; the command walks the device's
// catalog as DeleteFile does and asks the device to delete the child folder whose name equals the
// requested one upper-cased; a folder that is not empty is kept. It ends through done when the
// device has answered: Status Result "true" on success, else the code of the failure.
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

class CCmdDeleteFolder : public CCmdBase,
                         public PCC::ICatalogVisitor,
                         public SDDI::IDeviceNotificationCB,
                         public SDDI::ILogicDeviceClientCB {
public:
    static constexpr const char* kName = "DeleteFolder";
    // The one device whose folders the PC may delete (compared case-sensitively).
    static constexpr const char* kDevice = "EBY_PC_CARD";

    // Reads the body: "Path"; any other tag is skipped with a Warning. Keeps the reader, so that
    // the rest of the frame can be skipped. The persistence manager is not used.
    CCmdDeleteFolder(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR* persistence);

    // Splits the path and asks for the device; false without a "Path" tag (code 0), for an empty
    // device name (21), another device (25) or a path that names no folder (4).
    bool execute() override;
    const char* getName() const override { return kName; }
    // The Status reply; Result "false" and the error code while the folder was not deleted.
    std::string& getReply() override;
    bool isAsynchronous() const override { return true; }

    // ---- The walk (storage-device manager's thread) ----
    void visitEntry(const PCC::CatalogEntryPtr&) override {}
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
    // The catalog's root starts the walk; once the delete request is out, the folder is the
    // device's answer that it deleted the folder (the host-folder devices answer so).
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&) override;
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&) override;
    void logicDeviceSuccess() override;

private:
    // Takes the children of the folder that holds the target; asks for the deletion or ends.
    void deleteChildOf(const PCC::CatalogFolderPtr& parent);
    // The Status reply with Result "true", then done (0).
    void succeed();

    std::string m_deviceName;
    // Set when the delete request has been sent.
    bool m_found = false;
    std::string m_folderName;
    // Set by a "Path" tag; cleared when the walk fails.
    bool m_active = false;
    // The "Path" value; after execute the folder path, consumed one segment per visit.
    std::string m_path;
    bool m_atRoot = false;
    SDDI::ILogicDevice* m_device = nullptr;
};

} // namespace ADX
