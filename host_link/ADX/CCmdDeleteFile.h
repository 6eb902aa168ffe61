#pragma once
// The PC's "DeleteFile": deletes one file of any storage device. Its one tag "Path" names the
// device, the folder path and the file; the command asks the device manager for the device, opens
// the device's catalog, walks one folder per path segment and asks the device to delete the
// entry whose name, upper-cased, equals the requested one upper-cased. It ends through done
// when the device has answered: Status Result "true" on success, else the code of the failure.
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

class CCmdDeleteFile : public CDeviceCatalogCommand {
public:
    static constexpr const char* kName = "DeleteFile";

    // Reads the body: "Path"; any other tag is skipped with a Warning. The persistence manager is
    // not used.
    CCmdDeleteFile(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR* persistence);

    // Splits the path and asks for the device; false (code 0) without a "Path" tag, false (code
    // 4) when the path names no file.
    bool execute() override;
    const char* getName() const override { return kName; }
    // The reply is the Status reply; Result "false" and the error code while the file was not
    // deleted. The device's error ends the command with code 11.

    // ---- The walk (storage-device manager's thread) ----
    void visitEntry(const PCC::CatalogEntryPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

    // Told to the device's observers: taken as the deletion's success, as the device's success.
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;

protected:
    // Traces the device by the name asked for.
    void onDeviceFound(SDDI::ILogicDevice& device) override;
    void onDeviceSuccess() override;

private:
    // The folder that holds the file, once the walk has reached it.
    PCC::CatalogFolderPtr m_currentFolder;
    // Set when the delete request has been sent.
    bool m_found = false;
    // Upper-cased by execute.
    std::string m_fileName;
};

} // namespace ADX
