#pragma once
// The PC's "DirectoryRequest": the sub-folders and files of one folder of a storage device. Its
// tag "Path" names the device and the folder path below the device's root (the device alone: the
// root). The reply "DirectoryInfo" lists a "Directory" item for the folder itself (".") and one
// per sub-folder, then a "File" item per entry with its name, size, type and read-only flag; the
// items come in the reverse of the folder's own order.
// Thread: made, executed and answered (getReply) on the host service's thread; the device
// manager's answers and the walk run on the storage-device manager's thread. Owned by the host
// service; lives until the device has answered every request it sent (CCmdBase::release).
#include "host_link/ADX/CDeviceCatalogCommand.h"

#include <cstdint>
#include <deque>
#include <string>

namespace ADX {

class CCmdGetDirectory : public CDeviceCatalogCommand {
public:
    static constexpr const char* kName = "DirectoryRequest";

    struct CDirectoryRecord {
        std::string name;
        bool readOnly = false;
    };
    struct CFileRecord {
        std::string name;
        // getEntryType's text.
        std::string type;
        // The 32-bit size as unsigned decimal text.
        std::string size;
        bool readOnly = false;
    };

    // Reads the body: "Path"; any other tag is skipped with a Warning.
    CCmdGetDirectory(BTI::ITypedReader& reader, std::uint32_t bodyLength);

    // Asks for the device named by the path (none without a "Path" tag: the device manager
    // answers the empty name with no device).
    bool execute() override;
    const char* getName() const override { return kName; }
    // Once the listing is complete the "DirectoryInfo" reply, else the Status reply with Result
    // "false"; built anew on every call.
    std::string& getReply() override;

    // ---- The walk (storage-device manager's thread) ----
    void visitEntry(const PCC::CatalogEntryPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

protected:
    // The listing traces neither the device found nor a missing one (that ends with code 20).
    void onDeviceFound(SDDI::ILogicDevice&) override {}
    void onNoDevice() override {}

private:
    // Records the folder's children and ends.
    void list(const PCC::CatalogFolderPtr& folder);

    // Each new record goes to the front.
    std::deque<CDirectoryRecord> m_folders;
    std::deque<CFileRecord> m_files;
    // Set when the listing has been collected.
    bool m_complete = false;
};

} // namespace ADX
