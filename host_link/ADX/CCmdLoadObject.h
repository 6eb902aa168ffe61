#pragma once
// The PC's "LoadObject": sends, as XML text, the properties of every entry of one object folder
// of a storage device. "ClassName" names the device, "ObjectName" or "ObjectId" the folder among
// the children of the device's root folder (the name compared exactly, the id as the folder's
// 16-bit object id). The reply is a "LoadResult" header with "Valid" "true" followed in the same
// frame by the text: an OBJECT block per folder (sub-folders nested in place) whose DataItems
// hold the entries' property sets in the PC link's XML dialect.
// Thread: made and executed on the host service's thread, which also takes the header and lets the
// command write the text; the device's answers and the walk run on the storage-device manager's
// thread, and the text is complete before done. Owned by the host service; lives until the device
// has answered every request it sent (CCmdBase::release).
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

class CCmdLoadObject : public CCmdBase,
                       public PCC::ICatalogVisitor,
                       public SDDI::ILogicDeviceClientCB,
                       public SDDI::IDeviceNotificationCB {
public:
    static constexpr const char* kName = "LoadObject";
    // The text is written out in blocks of this size.
    static constexpr std::size_t kBlockSize = 2048;

    // Reads the body: "ClassName", "ObjectName", "ObjectId" (4 bytes; any other length sets code 5
    // and ends the reading, and execute then refuses the command); any other tag is skipped with
    // a Warning. The persistence manager is not used.
    CCmdLoadObject(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR* persistence);

    // Asks for the device; false when the body was not read to its end.
    bool execute() override;
    const char* getName() const override { return kName; }
    // The Status reply with Result "false" (asked for only after a failure).
    std::string& getReply() override;
    // The "LoadResult" header with "Valid" "true".
    std::string& getObjectReplyHeader() override;
    bool isAsynchronous() const override { return true; }
    bool hasObject() const override { return true; }
    // Writes the text, the same bytes on every call.
    void writeObject(MMU::CGenericRcPtr<BTI::ITypedWriter> writer) override;

    const std::string& getContent() const { return m_content; }

    // ---- The walk (storage-device manager's thread) ----
    void visitEntry(const PCC::CatalogEntryPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

    // ---- SDDI::ILogicDeviceClientCB ----
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;
    // Ends with code 17.
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string&) override;
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&) override;
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&) override;
    void logicDeviceSuccess() override;

    // ---- SDDI::IDeviceNotificationCB ----
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;

private:
    // Appends the folder's block: its opening, its entries and sub-folders, its closing.
    void writeFolder(const PCC::CatalogFolderPtr& folder);

    std::string m_className;
    // Set when the body has been read to its end.
    bool m_active = false;
    // Set when the object folder has been found; from then on visited folders are written out.
    bool m_objectFound = false;
    std::uint32_t m_objectId = 0;
    std::string m_objectName;
    std::string m_content;
    // The folder blocks open in the text: the command ends when the outermost one closes.
    int m_openBlocks = 0;
};

} // namespace ADX
