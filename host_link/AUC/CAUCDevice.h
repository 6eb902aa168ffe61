#pragma once
// The base of the backup device tasks (backup, free space, check for files, restore, erase): it
// obtains a logic device by name from the storage-device manager, opens its catalog, and turns
// every answer of the manager and of the device into an event on its own thread, so that each
// step of a task is one run-to-completion step of a small statechart (root and "running"). It
// holds the device record "AUCDevice" (device name and the entries of one catalog folder) that the
// tasks write into and read from the backup folder of the memory stick, and reports the end of a
// run to its client. It also owns the path rule of the backup folder ("PC_CARD/Backup/...", or
// directly on "PC_CARD" for the flat layout of older backups).
//
// Thread: built on, started on and stepping on the update subsystem's thread; the device
// callbacks arrive on the storage-device manager's thread and only trace and post (an error
// answer calls the client at once). Owned by the save or restore chart that made it.
#include "framework/statecharts/FwReactive.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "persistence/SDDI/SddiFwd.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FwComponentState;
class FwLeafState;
class FwThread;

namespace AUC {

class CAUCEntry;
class CAUCDeviceStates;
class IAUCTaskResult;

class CAUCDevice : public FwReactive,
                   public SERI::IComplexType,
                   public SERI::IComplexTypeFactory,
                   public SDDI::IDeviceNotificationCB,
                   public SDDI::ILogicDeviceClientCB {
public:
    using EntryList = std::vector<CAUCEntry*>;

    // The memory stick (logic device and host folder) and the backup folder on it.
    static constexpr const char* kMediumName = "PC_CARD";
    static constexpr const char* kBackupFolderName = "Backup";

    // A null thread binds the task to the framework's main thread.
    explicit CAUCDevice(FwThread* thread);
    // Deletes the entries and the states.
    ~CAUCDevice() override;

    // Begins a run on the named device; the result reaches the client later, once. A null name or
    // client is a programming error (assertion). Called on the task's thread.
    void start(const char* deviceName, IAUCTaskResult* client);

    // Deletes every entry and empties the list (a null entry is a programming error).
    void deleteEntries();
    // A new entry with design-file data on "MyDesign", element-tree packer data elsewhere; the
    // caller hands it to the entry list.
    CAUCEntry* newEntry();

    // The file name unchanged without the medium; with it "PC_CARD/Backup/<name>", or
    // "PC_CARD/<name>" in the flat layout.
    static std::string makePath(const std::string& fileName, bool onMedium);
    static void setFlatLayout(bool flat);
    static bool isFlatLayout();
    // Back to the normal layout, then creates "PC_CARD/Backup" (an existing folder is no error).
    static void createBackupFolder();

    // SERI::IComplexType: the device record "AUCDevice" ("ImplementationVersion", "DeviceName",
    // "Entries").
    const char* getName() const override { return "AUCDevice"; }
    void serialize(SERI::ISerContext& context) override;
    // Reads the record; an element of "Entries" that is not an "AUCEntry" fails the read (format
    // error, Error trace), since the record comes from outside.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // SERI::IComplexTypeFactory: "AUCEntry" gives a new entry (newEntry); any other name null.
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

    // SDDI::IDeviceNotificationCB: the task never registers for the first three (assertion).
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice* device) override;
    void deviceNotificationOnPassivated(SDDI::ILogicDevice* device) override;
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;

    // SDDI::ILogicDeviceClientCB. logicDeviceError traces and calls the client's onTaskFailed
    // (failed) at once; catalog changes, entry names and (in the base) success are never asked
    // for (assertion).
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string& name) override;
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer) override;
    void logicDeviceSuccess() override;

    // The task steps that the running state calls with the events' payloads. The base keeps the
    // device and opens its catalog in onReceiveDevice; the others are programming errors unless
    // a task overrides them. Without a device the run ends with onTaskFailed (failed) and an
    // Error trace.
    virtual void onReceiveEntry(const PCC::CatalogEntryPtr& entry);
    virtual void onReceiveDevice(SDDI::ILogicDevice* device);
    virtual void onGetNextChild();
    virtual void onReceiveFolder(const PCC::CatalogFolderPtr& folder);
    virtual void onReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader);
    virtual void onReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer);

    const std::string& getDeviceName() const { return m_deviceName; }
    const EntryList& getEntries() const { return m_entries; }
    std::uint32_t getImplementationVersion() const { return m_implementationVersion; }

protected:
    // For a task with a running state of its own (the check task), before the first start.
    void setRunningState(std::unique_ptr<FwLeafState> running);
    FwComponentState* getRootComponent();

    // Posts the event to the task's own thread; a refused post is a programming error.
    void post(FwEvent* event);
    // The client of the run (null before the first start).
    IAUCTaskResult* getClient() const { return m_client; }
    void reportSucceeded();
    void reportFailed(std::int32_t code);

    // The visitors receive read-only nodes; the tasks hand them on to the device's requests.
    static PCC::CatalogEntryPtr toEntry(const PCC::CatalogEntryConstPtr& entry);
    static PCC::CatalogFolderPtr toFolder(const PCC::CatalogFolderConstPtr& folder);

    // Walk of the current folder's children.
    bool hasNextChild() const;
    PCC::CatalogNodePtr takeNextChild();
    void makeCurrentFolder(const PCC::CatalogFolderPtr& folder);
    // A folder met in the walk: the first becomes the current folder, a later one waits on the
    // stack; then on to the next child.
    void takeVisitedFolder(const PCC::CatalogFolderConstPtr& folder);
    // The current folder's next child to the visitor; false when it has none left.
    bool acceptNextChild(PCC::IConstCatalogVisitor* visitor);
    // The end of the current folder: its entries go, then the next folder from the stack; null
    // once the stack is empty, the run then reported as succeeded.
    PCC::CatalogFolderPtr finishCurrentFolder();

    CAUCEntry* m_currentEntry = nullptr;
    PCC::CatalogEntryPtr m_entryNode;
    PCC::CatalogFolderPtr m_currentFolder;
    PCC::CCatalogFolder::CCatalogConstIterator m_children;
    std::vector<PCC::CatalogFolderPtr> m_folderStack;
    bool m_combination = false;
    std::string m_deviceName;
    SDDI::ILogicDevice* m_logicDevice = nullptr;
    bool m_design = false;
    std::uint32_t m_implementationVersion = 1;
    std::uint16_t m_objectId = 1;
    bool m_behaviorStarted = false;
    EntryList m_entries;

private:
    IAUCTaskResult* m_client = nullptr;
    std::unique_ptr<CAUCDeviceStates> m_states;
    // Set by the factory when a record named another element type in "Entries".
    bool m_foreignEntry = false;
};

} // namespace AUC
