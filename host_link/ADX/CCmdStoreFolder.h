#pragma once
// The PC's "StoreFolder": creates a folder on the embroidery stick "EBY_PC_CARD", optionally with
// a thumbnail. "Path" names the device, the folder path and the new folder (upper-cased); the
// command walks the device's catalog along the path, and in the parent folder either finds a
// folder of that name already or asks the device to create it. The folder found or created gets
// the thumbnail (when one was sent) and read-only false as properties, and the command ends with
// Status Result "true"; a failure ends it with its code.
// Thread: made and executed on the host service's thread; the device's answers and the walk run
// on the storage-device manager's thread. Owned by the host service; lives until the device has
// answered every request it sent (CCmdBase::release).
#include "host_link/ADX/CDeviceCatalogCommand.h"
#include "host_link/ADX/IAdxEmmReaderDoneCallback.h"

#include <cstdint>
#include <string>

namespace BTI {
class ITypedReader;
}
namespace PLAI {
class IPersistenceMGR;
}

namespace ADX {

class CADXMsgBusClient;

class CCmdStoreFolder : public CDeviceCatalogCommand, public IAdxEmmReaderDoneCallback {
public:
    static constexpr const char* kName = "StoreFolder";
    // The one device on which the PC may create folders (compared case-sensitively).
    static constexpr const char* kDevice = "EBY_PC_CARD";

    // Reads the body: "Path", "Bitmap"; any other tag is skipped with a Warning. A thumbnail
    // longer than a catalog byte array holds (65535 bytes) is refused (Error trace) and the
    // command fails in execute with code 4. Neither the persistence manager nor the bus client is
    // used.
    CCmdStoreFolder(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR* persistence,
                    CADXMsgBusClient* busClient);

    // Splits the path and asks for the device; false without a "Path" tag (code 0), for a refused
    // thumbnail or a path that names no folder (4), an empty device name (21) and another device
    // than the embroidery stick (25).
    bool execute() override;
    const char* getName() const override { return kName; }
    // The reply is the Status reply; Result "false" and the error code while the folder was not
    // made. The device's error ends the command with code 17.

    // ---- The walk (storage-device manager's thread) ----
    void visitEntry(const PCC::CatalogEntryPtr&) override {}
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

    // Told to the device's observers: traced.
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;
    // Never asked for: traced as an error.
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&) override;

    // ---- IAdxEmmReaderDoneCallback: no reader is ever handed to this command ----
    void onCancel() override {}
    void onReadDone() override;
    void onReadRefused() override {}

protected:
    // Traces the device by the name asked for.
    void onDeviceFound(SDDI::ILogicDevice& device) override;
    // The catalog's root starts the walk; the new folder gets its properties.
    void onFolderReceived(const PCC::CatalogFolderPtr& folder) override;

private:
    // Sets the properties on the folder when it is the requested one, and ends the command.
    void setProperties(const PCC::CatalogFolderPtr& folder);
    // Looks for the requested folder among the parent's children, else asks for its creation.
    void findOrCreateIn(const PCC::CatalogFolderPtr& parent);

    std::string m_bitmap;
    // Set when the creation request has been sent.
    bool m_creating = false;
    std::string m_folderName;
    // Set when the folder has its properties and the command has ended well.
    bool m_completed = false;
    // A "Bitmap" value too long for a catalog byte array.
    bool m_valueRefused = false;
};

} // namespace ADX
