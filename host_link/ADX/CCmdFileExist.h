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

class CCmdFileExist : public CDeviceCatalogCommand {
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

    // ---- The check (storage-device manager's thread) ----
    void visitEntry(const PCC::CatalogEntryPtr&) override {}
    // The device's root: looks for the file and ends.
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

protected:
    // The device's error ends the command with code 17, its success with code 0.
    void onDeviceSuccess() override;

private:
    // m_path holds the "Path" value, after execute the folder path between the device and the
    // file name; m_active is set by a "FileName" or a "Path" tag.

    // The answer.
    bool m_found = false;
    // The "FileName" value; replaced by execute with the last component of the path, upper-cased.
    std::string m_fileName;
};

} // namespace ADX
