#pragma once
// The base of the data-exchange commands that work on a storage device's catalog: it asks the
// device manager for the device the command names, opens the device's catalog and takes the
// device's answers. Every answer opens a CAnswer (CCmdBase) and is passed on to the command's
// on... hooks only while the host service still holds the command. It also holds the walk along
// a path's folders, one folder segment per visit, that most of these commands make.
// Thread: made and executed on the host service's thread; the device manager's answers and the
// walk run on the storage-device manager's thread. Owned by the host service; lives until the
// device has answered every request it sent (CCmdBase::release).
#include "host_link/ADX/CCmdBase.h"
#include "persistence/PCC/ICatalogVisitor.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BTI {
class ITypedReader;
}

namespace ADX {

class CDeviceCatalogCommand : public CCmdBase,
                              public PCC::ICatalogVisitor,
                              public SDDI::IDeviceNotificationCB,
                              public SDDI::ILogicDeviceClientCB {
public:
    // The most folders a request's path may pass below its device's folder. A walk reads every
    // folder on its way and each read maps the folder's whole host path, so a request's cost grows
    // with the square of its depth; no folder of the machine's own lies deeper than a few levels.
    static constexpr std::size_t kMaxFolderDepth = 64;
    // The Status reply once written (a success), else the Status reply with Result "false".
    std::string& getReply() override;
    bool isAsynchronous() const override { return true; }

    // ---- SDDI::IDeviceNotificationCB ----
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    // No device: onNoDevice, then ends with code 20. Else onDeviceFound; a name of m_entryNames
    // that the device does not list ends the command with code 4; else the device's catalog is
    // opened.
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;

    // ---- SDDI::ILogicDeviceClientCB: the answers, each passed on to its hook below ----
    // Told to the device's observers, not an answer to a request: nothing by default.
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&) override {}
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string&) override;
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer) override;
    void logicDeviceSuccess() override;

protected:
    // traceName opens the command's traces ("CCmdLoadFile"); deviceErrorCode ends the command
    // when the device answers with an error.
    CDeviceCatalogCommand(const char* traceName, std::uint32_t deviceErrorCode);

    // ---- The hooks of the answers; called only while the command is held ----
    // Traces the device found (by its own name) before its catalog is opened.
    virtual void onDeviceFound(SDDI::ILogicDevice& device);
    // Traces (Warning) that the device manager has no device of the name.
    virtual void onNoDevice();
    // Ends with the device error code.
    virtual void onDeviceError();
    // Visits the entry.
    virtual void onEntryReceived(const PCC::CatalogEntryPtr& entry);
    // Keeps the folder (CCmdBase::keepFolder), then visits it.
    virtual void onFolderReceived(const PCC::CatalogFolderPtr& folder);
    // Nothing by default.
    virtual void onReaderReceived(const SDDI::DeviceCatalogReaderPtr&) {}
    virtual void onWriterReceived(const SDDI::DeviceCatalogWriterPtr&) {}
    virtual void onDeviceSuccess() {}

    const char* traceName() const { return m_traceName; }

    // Reads a body whose one tag is "Path" into m_path and sets m_active; any other tag is
    // skipped with the warning, the tag and tagEnd.
    void readPathBody(BTI::ITypedReader& reader, std::uint32_t bodyLength, const char* unknownTagWarning,
                      const char* tagEnd = "");
    // Splits m_path into the device (m_deviceName) and the folder path to walk (m_path,
    // m_atRoot); answers the last component.
    std::string splitPath();
    // For a name that no file or folder can have (CDevicePath::isRefusedName): traces that the
    // path names no such kind ("file", "folder"), keeps code 4 and answers true.
    bool refuseName(const std::string& name, const char* kind);
    // The folders the path passes ("a/b" two, "" none).
    static std::size_t folderDepth(const std::string& path);
    // For a path that passes more than kMaxFolderDepth folders once `added` more are made below it:
    // traces it, keeps code 4 and answers true.
    bool refuseDepth(std::size_t added);
    // Asks the device manager for the device m_deviceName; false, with an Error trace, when there
    // is no manager, and with code 4 when m_path passes more than kMaxFolderDepth folders. The Info trace (when text is given) comes just before the request. (A folder
    // path segment that no folder can be named by finds no folder in the walk, which answers it
    // with the command's code for a missing folder.)
    bool requestDevice(const char* infoText = nullptr, const std::string& infoDetail = std::string());
    // The execute of a command on one file of a device: false (code 0) when the body named no
    // path (m_active unset); splits the path, sets fileName to its last component upper-cased,
    // refuses a path that names no file (code 4) and asks for the device, with the Info trace
    // infoText "<device> <folder path> <fileName>".
    bool executeOnFile(std::string& fileName, const char* infoText);
    // The Status reply with Result "true", then done (0); nothing once the command has ended.
    void succeed();

    // ---- The walk along m_path ----
    // The walk has reached the folder that holds the target: a folder visited now is one of its
    // children.
    bool hasReachedTarget() const { return m_path.empty() && !m_atRoot; }
    // One visit of the walk: takes the next segment of m_path and answers the folder that holds
    // the target once the path is used up. Else answers null: the walk went one folder deeper
    // (that folder has been visited), or it failed and ended the command, with noFolderCode for a
    // null folder and noChildCode (after the Error noChildTrace, when given, and the folder's
    // name) when the folder has no child folder of the segment's name.
    PCC::CatalogFolderPtr stepAlongPath(const PCC::CatalogFolderPtr& folder, std::uint32_t noFolderCode,
                                        std::uint32_t noChildCode, const char* noChildTrace = nullptr);

    std::string m_deviceName;
    // The names of the entries the command works on: the device found must be able to list each
    // (SDDI::ILogicDeviceRequest::listsEntryName), else the command ends with code 4 before the
    // device's catalog is opened. executeOnFile sets the file's name.
    std::vector<std::string> m_entryNames;
    // The path from the PC; after splitPath the folder path, consumed one segment per visit.
    std::string m_path;
    // The target lies in the device's root folder and the walk has not started.
    bool m_atRoot = false;
    // Set when the body named what to work on; cleared when the walk fails.
    bool m_active = false;
    // The device found; borrowed from the device manager.
    SDDI::ILogicDevice* m_device = nullptr;

private:
    const char* m_traceName;
    std::uint32_t m_deviceErrorCode;
};

} // namespace ADX
