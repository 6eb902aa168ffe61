#pragma once
// The PC's "RenameFile": gives one file of a storage device a new name. "SourcePath" names the
// device, the folder path and the file, "DestinationName" the new name. The command finds the
// folder from the device's root (the folder path adjusted as CCmdBase::adjustPath does, names
// compared exactly), the entry whose name, upper-cased, equals the requested one upper-cased, and
// asks the device to set the new name, upper-cased, on the catalog entry. The Status reply tells
// whether the device renamed it.
// Thread: made and executed on the host service's thread; the device's answers and the walk run
// on the storage-device manager's thread, and the reply is complete before done. Owned by the
// host service; lives until the device has answered every request it sent (CCmdBase::release).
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

class CCmdRenameFile : public CDeviceCatalogCommand {
public:
    static constexpr const char* kName = "RenameFile";

    // Reads the body: "SourcePath", "DestinationName"; any other tag is skipped with a Warning.
    // The persistence manager is not used.
    CCmdRenameFile(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR* persistence);

    // Splits the source path and asks for the device; false (code 0) without a "SourcePath" tag,
    // false (code 4) when the source path names no file or the new name is "", "." or "..".
    bool execute() override;
    const char* getName() const override { return kName; }
    // The reply is the Status reply; Result "false" and the error code while the file was not
    // renamed. The device's error ends the command with code 15.

    // ---- The walk (storage-device manager's thread) ----
    // Entries only: the device hands back the renamed entry here too.
    void visitEntry(const PCC::CatalogEntryPtr& entry) override;
    // The catalog's root: finds the target folder and its entry.
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

    // Told to the device's observers: taken as the rename's success, as the device's success.
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;

protected:
    void onDeviceSuccess() override;

private:
    // m_path holds the "SourcePath" value (m_active set); after execute the folder path between
    // device and file name.

    // The folder that holds the file.
    PCC::CatalogFolderPtr m_targetFolder;
    // Upper-cased by execute.
    std::string m_destinationName;
    // Upper-cased by execute.
    std::string m_fileName;
    // Set when the change has been asked of the device.
    bool m_renameRequested = false;
    // Set when the root has been searched: the walk runs once.
    bool m_searched = false;
};

} // namespace ADX
