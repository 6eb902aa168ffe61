#pragma once
// The PC's "LoadIcon": sends the thumbnail of one file of a storage device. Its one tag "Path"
// names the device, the folder path and the file; the command walks one folder per path segment,
// finds the entry whose name, upper-cased, equals the requested one upper-cased, and answers a
// "LoadResult" message with "Valid" "true" and the entry's thumbnail bytes as "DesignInfo".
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

class CCmdLoadIcon : public CDeviceCatalogCommand {
public:
    static constexpr const char* kName = "LoadIcon";

    // Reads the body: "Path"; any other tag is skipped with a Warning. The persistence manager is
    // not used.
    CCmdLoadIcon(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR* persistence);

    // Splits the path and asks for the device; false (code 0) without a "Path" tag, false (code
    // 4) when the path names no file.
    bool execute() override;
    const char* getName() const override { return kName; }
    // The reply: the "LoadResult" message once built, else the Status reply with Result "false";
    // the device's error ends the command with code 17.

    // ---- The walk (storage-device manager's thread) ----
    void visitEntry(const PCC::CatalogEntryPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

private:
    // Set when an entry has matched.
    bool m_found = false;
    // Upper-cased by execute; the stored name once an entry matches.
    std::string m_fileName;
    // The matched entry's type and read-only flag: traced, not sent.
    std::string m_type;
    bool m_readOnly = true;
};

} // namespace ADX
