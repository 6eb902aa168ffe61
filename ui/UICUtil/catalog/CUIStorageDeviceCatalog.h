#pragma once
// The UI's view of one storage device: one folder of a named logic device shown as a list that
// list widgets bind to (the catalog is a value model whose value is the selected row), moving
// between folders, sorting, filters and selection, and the catalog operations (read, write,
// create, overwrite, change, delete, empty, unique names) that it carries out for a client, the
// controller of a sub-application, which answers through ICatalogCB.
//
// The list holds the folder's children in the sort order, less those that fail the filter
// parameter or that the client refuses, headed and/or ended by an "Empty" placeholder entry
// (node flag kNodeFlagEmpty) when the list flags ask for one. It is rebuilt lazily.
//
// Its behaviour over time is a statechart: each operation of a client and each answer of the
// storage-device manager becomes an event that the catalog posts to itself, so that the device
// answers, which arrive on the manager's thread (through CUISDClientCB and CUISDNotificationCB),
// are handled on the catalog's thread. One catalog operation runs at a time; one requested
// while another runs is dropped. A failed operation tells the client (onFailed), traces
// "CUIStorageDeviceCatalog error: " and the operation's text at level Error and reports a
// KVD_DataError of severity 1 to the exception manager. A change that the device does not answer
// within kChangeTimeoutMs fails.
//
// Life: made by its owner, then create, resolveRelations, startOnThread and initialize as every
// UI thing; it waits for openDevice. terminate drops the reference that create took on the value
// model; when the last reference goes, the statechart ends and the framework deletes the catalog.
// Thread: the thread it runs on (the UI thread) for everything but the operations that post
// events (the catalog operations, the answers and receiveDevice, deviceActivated,
// devicePassivated), which any thread may call.
#include "framework/statecharts/FwReactive.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/IConstCatalogVisitor.h"
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/SddiFwd.h"
#include "ui/UICI/IUIBehavior.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FwState;
class FwThread;

namespace UICI {
class IUIAction;
}

namespace UICUtil {

class CUISDClientCB;
class CUISDNotificationCB;

class CUIStorageDeviceCatalog : public FwReactive, public UICI::IUIBehavior, public UIF::CUIFValueModel {
public:
    class ICatalogCB;

    // The models and actions that screens bind (CUIStorageDeviceCatalogModels.h).
    class CNodePresentationModel;
    class CSelectedNodePresentationModel;
    class CSelectedFolderPresentationModel;
    class CGoToParentFolderModel;
    class CModelDeviceState;
    class CModelDeviceFreeSpacePercentage;
    class CModelHasEntries;
    class CModelFilterResult;
    class CModelFolderNameLookup;
    class CActionOpenDevice;
    class CActionSetFilterProperty;
    class CActionDeleteAllEntries;
    class CCheckCatalogNodeType;

    // List flags: an "Empty" entry heads the list, ends it.
    static constexpr std::uint32_t kListEmptyFirst = 1;
    static constexpr std::uint32_t kListEmptyLast = 2;
    // The node flag of the "Empty" entries.
    static constexpr std::uint32_t kNodeFlagEmpty = 1;
    static constexpr const char* kEmptyName = "Empty";
    // Property ids: KVD_THUMBNAIL, KVD_CATALOG_NODE_NAME, SEW_PATTERN_HAS_SIDEWAY_MOTION,
    // KVD_CATALOG_NODE_INDEX, KVD_FEATURE_LABEL, KVD_HELP. A label is a text of the machine's own
    // (the name that a factory folder shows), in English: a row shows it in the current language.
    static constexpr std::uint16_t kPropertyThumbnail = 44;
    static constexpr std::uint16_t kPropertyNodeName = 76;
    static constexpr std::uint16_t kPropertySidewayMotion = 120;
    static constexpr std::uint16_t kPropertyNodeIndex = 195;
    static constexpr std::uint16_t kPropertyFeatureLabel = 233;
    static constexpr std::uint16_t kPropertyHelp = 346;
    // A change of an entry waits this long for the device's answer.
    static constexpr std::int32_t kChangeTimeoutMs = 10000;
    static constexpr std::int32_t kChangeTimeoutId = 1;

    // Texts of the failures, as the client, the trace and the exception manager get them.
    static constexpr const char* kOverwriteFailed = "Overwrite Catalog Entry failed";
    static constexpr const char* kUniqueNameFailed = "Generating unique Catalog Entry Name failed";
    static constexpr const char* kCreateFailed = "Create and Write Catalog Entry failed";
    static constexpr const char* kChangeFailed = "Change Catalog Entry failed";
    static constexpr const char* kDeleteFailed = "Delete Catalog Entry failed";
    static constexpr const char* kDeleteAllFailed = "Delete all Catalog Entries failed";
    static constexpr const char* kDeleteAllRecursivelyFailed = "Delete all Catalog Entries recursively failed";
    static constexpr const char* kEmptyAllFailed = "Empty all Catalog Entries failed";

    // The statechart runs on the thread (null: the one given to startOnThread).
    explicit CUIStorageDeviceCatalog(FwThread* thread);
    // Deletes the adapters, releases the models it holds and deletes the states.
    ~CUIStorageDeviceCatalog() override;

    CUIStorageDeviceCatalog(const CUIStorageDeviceCatalog&) = delete;
    CUIStorageDeviceCatalog& operator=(const CUIStorageDeviceCatalog&) = delete;

    // Posts evUICUtilSDReceiveDevice, only for a device (any thread).
    virtual void receiveDevice(SDDI::ILogicDevice* device);
    // Post evUICUtilDeviceActivated, evUICUtilDevicePassivated (any thread).
    virtual void deviceActivated();
    virtual void devicePassivated();
    // Searches the tree from the root for the first node whose property of the parameter's id
    // equals it and that passes the entry rule for the filter parameter and the filter set; shows
    // its folder and selects it (hands it to the client with notify). Empty when none.
    virtual PCC::CatalogNodePtr selectNodeInTree(const PARI::ParameterConstPtr& parameter, bool notify);
    // Selects the first entry of the list whose property equals the parameter and that passes
    // the entry rule for the filter set (hands it to the client with notify). Empty when none.
    virtual PCC::CatalogEntryPtr selectEntryInFolder(const PARI::ParameterConstPtr& parameter, bool notify);

    // Life cycle (UICI::IUIBehavior).
    // Makes the adapters and the go-to-parent, selected-node, free-space and has-entries models,
    // and takes a reference to itself as a value model.
    bool create() override;
    // Takes the storage-device manager; without one an Error trace, and the catalog goes on.
    bool resolveRelations() override;
    // Post evUICUtilInitialize / evUICUtilDeinitialize; the step completes at once.
    void initialize(UICI::CUIConfirmationTokenHandle handle) override;
    void deInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    bool startOnThread(FwThread* thread) override;
    void start() override {}
    // Releases the reference that create took.
    void terminate() override;

    // Configuration (catalog thread).
    // Detaches the previous client, attaches the new one (null: none) and tells it the folder.
    void setCatalogCB(ICatalogCB* client);
    ICatalogCB* getCatalogCB() const { return m_client; }
    // The property shown as text of entries, of folders (by row models made afterwards).
    void setEntryTextProperty(std::int32_t id) { m_entryTextProperty = id; }
    std::int32_t getEntryTextProperty() const { return m_entryTextProperty; }
    void setFolderTextProperty(std::int32_t id) { m_folderTextProperty = id; }
    std::int32_t getFolderTextProperty() const { return m_folderTextProperty; }
    // Property id (-1: stored order) and direction; a change clears the selection.
    void setSortOrder(std::int32_t id, bool ascending);
    // The parameter that listed nodes must match (empty: none); clears the selection.
    void setFilterParameter(const PARI::ParameterConstPtr& parameter);
    const PARI::ParameterConstPtr& getFilterParameter() const { return m_filterParameter; }
    // Empty: clears the set; with a value: adds or replaces it; without: removes its id.
    void setFilterSet(const PARI::ParameterConstPtr& parameter);
    const PARI::CReadParamSet& getFilterSet() const { return m_filterSet; }
    void setListFlag(std::uint32_t mask, bool on);
    std::uint32_t getListFlags() const { return m_listFlags; }
    // An entry that has no thumbnail shows its name instead of its text property (rows made later).
    void setNameWithoutThumbnail(bool flag) { m_nameWithoutThumbnail = flag; }
    bool isNameWithoutThumbnail() const { return m_nameWithoutThumbnail; }
    // The property through which the view keeps its selected node, such as a new entry selected
    // again after the change it caused (KVD_CATALOG_NODE_NAME unless set).
    void setFollowedParameter(std::uint16_t id) { m_followedParameter = id; }
    std::uint16_t getFollowedParameter() const { return m_followedParameter; }

    // Queries (catalog thread).
    // The list node at the index; empty outside the list.
    PCC::CatalogNodePtr getEntry(std::int32_t index);
    std::int32_t getEntryCount();
    // The first list node of that name (case-sensitive), or empty / -1.
    PCC::CatalogNodePtr findEntryByName(const std::string& name);
    std::int32_t indexOfNode(const PCC::CatalogNodePtr& node);
    std::int32_t indexOfName(const std::string& name);
    const PCC::CatalogFolderPtr& getCurrentFolder() const { return m_currentFolder; }
    const PCC::CatalogFolderPtr& getParentFolder() const { return m_parentFolder; }
    const PCC::CatalogFolderPtr& getRootFolder() const { return m_rootFolder; }
    // The device name asked for (the caller's text), null when none; read by the adapters.
    // Both are read by the adapters on the manager's thread.
    const char* getDeviceName() const { return m_deviceName.load(std::memory_order_acquire); }
    SDDI::ILogicDevice* getDevice() const { return m_device.load(std::memory_order_acquire); }
    SDDI::IDeviceMGR* getDeviceManager() const { return m_deviceManager; }
    std::int32_t getSelectedIndex() const { return m_selectedIndex; }
    // The list holds an entry (an "Empty" one counts; folders do not).
    bool hasEntries();
    // Entries (not folders) among all children of the current folder that match the parameter by
    // the list rule; 0 without folder.
    std::int32_t countMatchingEntries(const PARI::ParameterConstPtr& parameter);
    // The name of the innermost active state ("idleCatalog", ...), "" before the start.
    const char* getStateName() const;

    // The list rule and the entry rule of a parameter against a node, and the entry rule of a set.
    static bool matchesList(const PCC::CCatalogNode& node, const PARI::CParameter* parameter);
    static bool matchesEntry(const PCC::CCatalogNode& node, const PARI::CParameter* parameter);
    static bool matchesEntrySet(const PCC::CCatalogNode& node, const PARI::CReadParamSet& set);

    // The nested models (one reference each is the catalog's).
    CGoToParentFolderModel* getGoToParentModel() const { return m_goToParentModel; }
    CModelDeviceFreeSpacePercentage* getFreeSpaceModel() const { return m_freeSpaceModel; }
    CModelHasEntries* getHasEntriesModel() const { return m_hasEntriesModel; }
    CSelectedNodePresentationModel* getSelectedNodeModel() const { return m_selectedNodeModel; }
    // Made on the first call.
    CSelectedFolderPresentationModel* getSelectedFolderModel();
    // One model per device-name pointer, made on first request.
    CModelDeviceState* getDeviceStateModel(const char* name);
    // One model per distinct parameter; none for an empty parameter.
    CModelFilterResult* getFilterResultModel(const PARI::ParameterConstPtr& parameter);
    // New objects, no reference taken for the caller.
    CModelFolderNameLookup* createFolderNameLookup(const char* names, bool topLevel);
    UICI::IUIAction* createActionOpenDevice(const char* name, const PARI::ParameterConstPtr& selection);
    UICI::IUIAction* createActionSetFilterProperty(const PARI::ParameterConstPtr& parameter);
    UICI::IUIAction* createActionDeleteAllEntries();

    // Catalog operations: each posts its event and returns (any thread).
    // Nothing is posted when the device is held, shown at its root and asked for by the same name
    // without a selection parameter.
    void openDevice(const char* name, const PARI::ParameterConstPtr& selection, bool notify);
    void openFolder(const PCC::CatalogFolderPtr& folder);
    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry);
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry);
    void createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties);
    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties, bool flag);
    void overwriteCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties);
    void deleteCatalogEntry(const std::string& name);
    void deleteAllCatalogEntries();
    void deleteAllCatalogEntriesRecursively();
    void emptyAllCatalogEntries();
    void makeUniqueEntryName();
    // The device's answers (the client adapter, any thread).
    void catalogChanged(const PCC::CatalogFolderPtr& folder);
    void deviceError();
    void receiveEntry(const PCC::CatalogEntryPtr& entry);
    void receiveEntryName(const std::string& name);
    void receiveFolder(const PCC::CatalogFolderPtr& folder);
    void receiveReader(const SDDI::DeviceCatalogReaderPtr& reader);
    void receiveWriter(const SDDI::DeviceCatalogWriterPtr& writer);
    void deviceSuccess();

    // The list (catalog thread).
    // Marks the list for rebuilding, drops the row models, tells the client the folder and
    // notifies the catalog's and the nested models' observers.
    void rebuildList();
    // Shows another folder (clears the selection); going up selects the folder one came from.
    void setCurrentFolder(const PCC::CatalogFolderPtr& folder);
    // Takes the first node of that name out of the list without rebuilding it.
    void removeNodeByName(const std::string& name);
    // Sets the free-space model's value for recomputing, notifies the device-state models.
    void invalidateFreeSpace();
    void notifyDeviceStateModels();

    // The value-model face: the selected row of the list.
    float getValue() override;
    float getMinimum() override;
    // The last index of the list; -1 without folder.
    float getMaximum() override;
    bool isEnabled() override;
    void setEnabled(bool enabled) override;
    // The row model of the index, from the cache or made and cached.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // A touched row: selects it and hands its node to the client (without client a folder opens).
    void setValue(float value) override;
    // Also the free-space model's observers.
    void notifyObservers() override;
    // The last reference: posts evUICUtilTerminate instead of deleting.
    void destroySelf() override;

private:
    class CStates;
    friend class CStates;
    // Posts the event to the statechart; a refused post stops the program with the line.
    void post(FwEvent* event, std::int32_t line);
    // Rebuilds the list when it is marked.
    void buildList();
    // Hands the node to the client (visitEntry / visitFolder).
    void handToClient(const PCC::CatalogNodePtr& node);
    void selectIndex(std::int32_t index);
    void releaseRowModels();

    std::uint32_t m_listFlags = 0;
    std::vector<PCC::CatalogNodePtr> m_nodes;
    PCC::CatalogFolderPtr m_listFolder;
    bool m_listDirty = false;
    PCC::CatalogFolderPtr m_currentFolder;
    PCC::CatalogFolderPtr m_parentFolder;
    std::atomic<const char*> m_deviceName{nullptr};
    std::int32_t m_entryTextProperty = kPropertyNodeName;
    PARI::CReadParamSet m_filterSet;
    PARI::ParameterConstPtr m_filterParameter;
    std::int32_t m_folderTextProperty = kPropertyNodeName;
    bool m_enabled = true;
    bool m_ascending = true;
    std::int32_t m_sortProperty = -1;
    PCC::CatalogFolderPtr m_rootFolder;
    std::int32_t m_selectedIndex = -1;
    bool m_nameWithoutThumbnail = false;
    std::uint16_t m_followedParameter = kPropertyNodeName;
    bool m_pendingNotify = false;
    PARI::ParameterConstPtr m_pendingSelection;
    CGoToParentFolderModel* m_goToParentModel = nullptr;
    CModelDeviceFreeSpacePercentage* m_freeSpaceModel = nullptr;
    std::vector<CModelDeviceState*> m_deviceStateModels;
    std::vector<CModelFilterResult*> m_filterResultModels;
    CModelHasEntries* m_hasEntriesModel = nullptr;
    std::vector<CNodePresentationModel*> m_rowModels;
    CSelectedFolderPresentationModel* m_selectedFolderModel = nullptr;
    CSelectedNodePresentationModel* m_selectedNodeModel = nullptr;
    std::unique_ptr<CUISDClientCB> m_clientAdapter;
    std::unique_ptr<CUISDNotificationCB> m_notificationAdapter;
    ICatalogCB* m_client = nullptr;
    SDDI::IDeviceMGR* m_deviceManager = nullptr;
    std::atomic<SDDI::ILogicDevice*> m_device{nullptr};
    std::unique_ptr<CStates> m_states;
};

// The client of a catalog (a controller): it is handed the selected nodes, hears how the catalog
// operations end and may refuse nodes for the list. Its requests do nothing while no catalog is
// attached. The reader and writer that it is handed report the kept entry: the entry of the last
// reader, writer, change or overwrite request, or the entry created.
class CUIStorageDeviceCatalog::ICatalogCB : public PCC::IConstCatalogVisitor {
public:
    ICatalogCB() = default;
    // Detaches itself from its catalog.
    ~ICatalogCB() override;

    ICatalogCB(const ICatalogCB&) = delete;
    ICatalogCB& operator=(const ICatalogCB&) = delete;

    // visitEntry and visitFolder: a selected node (pure).
    virtual void onFailed() {}
    virtual void onSucceeded() {}
    virtual void onReaderOpened(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry);
    virtual void onWriterOpened(const SDDI::DeviceCatalogWriterPtr& writer, const PCC::CatalogEntryPtr& entry);
    // Whether the node stays in the list.
    virtual bool acceptEntry(const PCC::CatalogEntryConstPtr& entry);
    virtual bool acceptFolder(const PCC::CatalogFolderConstPtr& folder);
    virtual void onFolderShown(const PCC::CatalogFolderPtr& folder);
    // A thumbnail for an entry without one of its own; empty by default.
    virtual PARI::ParameterConstPtr getEntryThumbnail(SDDI::ILogicDevice* device, const PCC::CatalogFolderPtr& folder,
                                                      const PCC::CatalogEntryConstPtr& entry);
    virtual void onUniqueEntryName(const std::string& name);

    // Requests to the attached catalog.
    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry);
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry);
    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties, bool flag);
    void overwriteCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties);
    void createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties);
    void deleteCatalogEntry(const std::string& name);
    void deleteAllCatalogEntries();
    void emptyAllCatalogEntries();
    void makeUniqueEntryName();
    CUIStorageDeviceCatalog* getCatalog() const { return m_catalog; }
    const PCC::CatalogEntryPtr& getKeptEntry() const { return m_keptEntry; }

private:
    friend class CUIStorageDeviceCatalog;

    PCC::CatalogEntryPtr m_keptEntry;
    CUIStorageDeviceCatalog* m_catalog = nullptr;
};

} // namespace UICUtil
