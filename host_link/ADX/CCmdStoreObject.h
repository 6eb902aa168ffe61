#pragma once
// The PC's "StoreObject": replaces the properties of catalog entries of a device. "ClassName"
// names the device, "ObjectName" a folder or entry in the device's root folder (compared exactly);
// the frame's content after the body holds, for each entry to change, a section
// <DataItem name="entry">...</DataItem> with the entry's new parameter set in the XML dialect.
// A found entry gets its new set; a found folder gets one for every entry below it that has a
// section. A section missing or malformed for an entry leaves that entry unchanged (Error trace).
// Thread: made and executed on the host service's thread; the device's answers and the visits run
// on the storage-device manager's thread. Owned by the host service; lives until the device has
// answered every request it sent (CCmdBase::release).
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

class CCmdStoreObject : public CDeviceCatalogCommand {
public:
    static constexpr const char* kName = "StoreObject";

    // Reads the body ("ClassName", "ObjectName"; any other tag is skipped with a Warning), then the
    // rest of the frame as the content. Does not keep the reader. The persistence manager is not
    // used.
    CCmdStoreObject(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR* persistence);

    // Asks for the device; false when the content was not read (code 0).
    bool execute() override;
    const char* getName() const override { return kName; }
    // The reply is the Status reply; Result "false" and the error code until the changes were
    // requested.

    // ---- The visits (storage-device manager's thread) ----
    // Requests the entry's change when the content has a section for it.
    void visitEntry(const PCC::CatalogEntryPtr& entry) override;
    // The root folder: looks for the object among its children.
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

    // Told to the device's observers: traced.
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;
    // Never asked for: traced.
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&) override;
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&) override;

protected:
    // Traces the device by the name asked for; the object is looked for anew.
    void onDeviceFound(SDDI::ILogicDevice& device) override;
    // Traced, then ends with code 17.
    void onDeviceError() override;
    // The device's answer to a change: ends a change of a single entry.
    void onEntryReceived(const PCC::CatalogEntryPtr& entry) override;
    void onFolderReceived(const PCC::CatalogFolderPtr& folder) override;

private:
    // Requests the change of every entry below the folder that has a section.
    void changeEntriesBelow(const PCC::CatalogFolderPtr& folder);
    // Set when a change request has been sent for the entry being visited.
    bool m_changeRequested = false;
    // Set when the constructor has read the content.
    bool m_contentComplete = false;
    // Set when the object has been found in the root folder.
    bool m_found = false;
    // The object found is an entry: the device's answer to its change ends the command.
    bool m_objectIsEntry = false;
    // A change has been requested.
    bool m_awaitingEntry = false;
    std::string m_objectName;
    std::string m_content;
};

} // namespace ADX
