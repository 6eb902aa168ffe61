#pragma once
// The PC's "DeleteFolder": deletes an empty folder of the embroidery stick "EBY_PC_CARD". Its one
// tag "Path" names the device, the folder path and the folder; the command walks the device's
// catalog as DeleteFile does and asks the device to delete the child folder whose name equals the
// requested one upper-cased; a folder that is not empty is kept. It ends through done when the
// device has answered: Status Result "true" on success, else the code of the failure.
// Thread: made and executed on the host service's thread; the device manager's answers and the
// walk run on the storage-device manager's thread. Owned by the host service; lives until the
// device has answered every request it sent (CCmdBase::release).
#include "host_link/ADX/CDeviceCatalogCommand.h"

#include <cstdint>
#include <string>

namespace BTI {
class ITypedReader;
}
namespace PLAI {
class IPersistenceMGR;
}

namespace ADX {

class CCmdDeleteFolder : public CDeviceCatalogCommand {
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
    // The reply is the Status reply; Result "false" and the error code while the folder was not
    // deleted. The device's error ends the command with code 17.

    // ---- The walk (storage-device manager's thread) ----
    void visitEntry(const PCC::CatalogEntryPtr&) override {}
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

protected:
    // The catalog's root starts the walk; once the delete request is out, the folder is the
    // device's answer that it deleted the folder (the host-folder devices answer so).
    void onFolderReceived(const PCC::CatalogFolderPtr& folder) override;
    void onDeviceSuccess() override;

private:
    // Takes the children of the folder that holds the target; asks for the deletion or ends.
    void deleteChildOf(const PCC::CatalogFolderPtr& parent);

    // Set when the delete request has been sent.
    bool m_found = false;
    std::string m_folderName;
};

} // namespace ADX
