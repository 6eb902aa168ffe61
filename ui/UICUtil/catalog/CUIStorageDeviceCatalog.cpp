#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"

#include "ui/UICUtil/UICUtilEvents.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UICUtil/catalog/CUISDCallbacks.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/EXMI/CKVD_DataError.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/CCatalogWalker.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"

#include <cstring>

namespace UICUtil {

namespace {

constexpr std::int32_t kCatalogTraceError = 2;

bool catalogHasTempValue(const PARI::ParameterConstPtr& parameter)
{
    return PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true);
}

} // namespace

// The statechart: its states, the data that only the transitions use, and the transitions.
class CUIStorageDeviceCatalog::CStates {
public:
    using Leaf = FWK::CLeaf<CStates>;
    using Or = FWK::COrState<CStates>;
    using Actions = FWK::CStateActions<CStates>;

    explicit CStates(CUIStorageDeviceCatalog& catalog);

    const char* nameOf(const FwState* state) const;

    CUIStorageDeviceCatalog& c;
    std::unique_ptr<SDDI::CSynchronousStorageDeviceCatalog::CDeleteEntries> deletion;

    FWK::CRootState root;
    Or storageDevice;
    Leaf uninitialized;
    Or initialized;
    Leaf acquireDevice;
    Or storageDeviceValid;
    Leaf passivated;
    Or activated;
    Leaf idleCatalog;
    Leaf overwriteEntry;
    Leaf makeUniqueEntryName;
    Leaf emptyAllEntries;
    Leaf deleteEntry;
    Leaf deleteAllEntriesRecursively;
    Leaf deleteAllEntries;
    Leaf changeEntry;
    Or createAndWriteEntry;
    Leaf waitForEntry;
    Leaf entryReceived;
    FwFinalState terminated;

private:
    template <class Event>
    Event& current()
    {
        return *static_cast<Event*>(c.getCurrentEvent());
    }
    template <class Target>
    std::int32_t go(Target& target)
    {
        FWK::changeState(&root, &target);
        return FwReactive::kConsumed;
    }
    SDDI::ILogicDevice* device() const { return c.getDevice(); }
    SDDI::ILogicDeviceClientCB* adapter() const { return c.m_clientAdapter.get(); }

    // The common actions.
    void reportFailure(const char* text);
    void acquire(const char* name, const PARI::ParameterConstPtr& selection, bool notify);
    void deviceReceived(SDDI::ILogicDevice* device);
    void openCatalog();
    void catalogChanged(const PCC::CatalogFolderPtr& folder);
    void rootFolderReceived(const PCC::CatalogFolderPtr& folder);
    void openWriter(const PCC::CatalogEntryPtr& entry);
    void writerOpened(const SDDI::DeviceCatalogWriterPtr& writer);
    void succeeded();
    // The end of an operation: the device's error reports the failure (text), the success event
    // (successId) tells the client; both go back to idleCatalog. Other events are not consumed.
    std::int32_t failOnError(std::int32_t id, const char* text);
    std::int32_t endOnOutcome(std::int32_t id, std::int32_t successId, const char* text);
    // Shows the folder of a catalog change without rebuilding the list.
    void followFolder(const PCC::CatalogFolderPtr& folder);
    void deleteFirstOrFinish();

    std::int32_t onStorageDevice(std::int32_t id);
    std::int32_t onUninitialized(std::int32_t id);
    std::int32_t onInitialized(std::int32_t id);
    std::int32_t onAcquireDevice(std::int32_t id);
    std::int32_t onStorageDeviceValid(std::int32_t id);
    std::int32_t onPassivated(std::int32_t id);
    std::int32_t onActivated(std::int32_t id);
    std::int32_t onIdleCatalog(std::int32_t id);
    std::int32_t onOverwriteEntry(std::int32_t id);
    std::int32_t onMakeUniqueEntryName(std::int32_t id);
    std::int32_t onCreateAndWriteEntry(std::int32_t id);
    std::int32_t onWaitForEntry(std::int32_t id);
    std::int32_t onEntryReceived(std::int32_t id);
    std::int32_t onChangeEntry(std::int32_t id);
    std::int32_t onDeleteEntry(std::int32_t id);
    std::int32_t onDeleteAllEntries(std::int32_t id);
    std::int32_t onDeleteAllEntriesRecursively(std::int32_t id);
    std::int32_t onEmptyAllEntries(std::int32_t id);

    void enterPassivated() { c.notifyDeviceStateModels(); }
    void enterStorageDeviceValid() { openCatalog(); }
    void enterChangeEntry() { c.getThread()->scheduleTimeout(kChangeTimeoutMs, kChangeTimeoutId, &c); }
    void exitChangeEntry() { c.getThread()->unscheduleTimeout(kChangeTimeoutId, &c); }
    void enterDeleteAllEntries() { deleteFirstOrFinish(); }
    void exitDeleteAllEntries();
    void enterDeleteAllEntriesRecursively();
    void exitDeleteAllEntriesRecursively();
    void enterEmptyAllEntries();
};

CUIStorageDeviceCatalog::CStates::CStates(CUIStorageDeviceCatalog& catalog)
    : c(catalog), storageDevice(this, &root, Actions{&CStates::onStorageDevice}),
      uninitialized(this, &storageDevice, &root, Actions{&CStates::onUninitialized}),
      initialized(this, &storageDevice, Actions{&CStates::onInitialized}),
      acquireDevice(this, &initialized, &root, Actions{&CStates::onAcquireDevice}),
      storageDeviceValid(this, &initialized,
                         Actions{&CStates::onStorageDeviceValid, &CStates::enterStorageDeviceValid}),
      passivated(this, &storageDeviceValid, &root, Actions{&CStates::onPassivated, &CStates::enterPassivated}),
      activated(this, &storageDeviceValid, Actions{&CStates::onActivated}),
      idleCatalog(this, &activated, &root, Actions{&CStates::onIdleCatalog}),
      overwriteEntry(this, &activated, &root, Actions{&CStates::onOverwriteEntry}),
      makeUniqueEntryName(this, &activated, &root, Actions{&CStates::onMakeUniqueEntryName}),
      emptyAllEntries(this, &activated, &root, Actions{&CStates::onEmptyAllEntries, &CStates::enterEmptyAllEntries}),
      deleteEntry(this, &activated, &root, Actions{&CStates::onDeleteEntry}),
      deleteAllEntriesRecursively(this, &activated, &root,
                                  Actions{&CStates::onDeleteAllEntriesRecursively,
                                          &CStates::enterDeleteAllEntriesRecursively,
                                          &CStates::exitDeleteAllEntriesRecursively}),
      deleteAllEntries(
          this, &activated, &root,
          Actions{&CStates::onDeleteAllEntries, &CStates::enterDeleteAllEntries, &CStates::exitDeleteAllEntries}),
      changeEntry(this, &activated, &root,
                  Actions{&CStates::onChangeEntry, &CStates::enterChangeEntry, &CStates::exitChangeEntry}),
      createAndWriteEntry(this, &activated, Actions{&CStates::onCreateAndWriteEntry}),
      waitForEntry(this, &createAndWriteEntry, &root, Actions{&CStates::onWaitForEntry}),
      entryReceived(this, &createAndWriteEntry, &root, Actions{&CStates::onEntryReceived}),
      terminated(&root, &root, &catalog)
{
    root.setDefault(&storageDevice);
    storageDevice.setDefault(&uninitialized);
    initialized.setDefault(&acquireDevice);
    storageDeviceValid.setDefault(&activated);
    activated.setDefault(&idleCatalog);
    createAndWriteEntry.setDefault(&waitForEntry);
}

const char* CUIStorageDeviceCatalog::CStates::nameOf(const FwState* state) const
{
    const std::pair<const FwState*, const char*> names[] = {
        {&uninitialized, "uninitialized"},
        {&acquireDevice, "acquireDevice"},
        {&passivated, "passivated"},
        {&idleCatalog, "idleCatalog"},
        {&overwriteEntry, "overwriteEntry"},
        {&makeUniqueEntryName, "makeUniqueEntryName"},
        {&emptyAllEntries, "emptyAllEntries"},
        {&deleteEntry, "deleteEntry"},
        {&deleteAllEntriesRecursively, "deleteAllEntriesRecursively"},
        {&deleteAllEntries, "deleteAllEntries"},
        {&changeEntry, "changeEntry"},
        {&waitForEntry, "waitForEntry"},
        {&entryReceived, "entryReceived"},
        {&terminated, "terminated"},
    };
    for (const auto& name : names) {
        if (name.first == state) {
            return name.second;
        }
    }
    return "";
}

void CUIStorageDeviceCatalog::CStates::reportFailure(const char* text)
{
    if (c.m_client != nullptr) {
        c.m_client->onFailed();
    }
    g_trace.line(kCatalogTraceError, std::string("CUIStorageDeviceCatalog error: ") + text);
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CKVD_DataError(text, 1));
    }
}

void CUIStorageDeviceCatalog::CStates::acquire(const char* name, const PARI::ParameterConstPtr& selection, bool notify)
{
    if (SDDI::ILogicDevice* held = device()) {
        held->unregisterObserver(adapter());
    }
    c.m_device.store(nullptr, std::memory_order_release);
    c.m_rootFolder = nullptr;
    c.setCurrentFolder(PCC::CatalogFolderPtr());
    c.m_selectedIndex = -1;
    c.m_pendingSelection = selection;
    c.m_pendingNotify = notify;
    c.m_deviceName.store(nullptr, std::memory_order_release);
    c.invalidateFreeSpace();
    if (c.m_deviceManager != nullptr && name != nullptr) {
        c.m_deviceName.store(name, std::memory_order_release);
        c.m_deviceManager->getDeviceByName(name, c.m_notificationAdapter.get());
    }
    c.notifyDeviceStateModels();
}

void CUIStorageDeviceCatalog::CStates::deviceReceived(SDDI::ILogicDevice* received)
{
    TCSI_ASSERT(received != nullptr);
    c.m_device.store(received, std::memory_order_release);
    received->registerObserver(adapter());
    c.invalidateFreeSpace();
}

void CUIStorageDeviceCatalog::CStates::openCatalog()
{
    if (SDDI::ILogicDevice* held = device()) {
        held->openCatalog(adapter());
    }
}

void CUIStorageDeviceCatalog::CStates::followFolder(const PCC::CatalogFolderPtr& folder)
{
    c.m_currentFolder = folder;
    if (!folder.isNull() && folder->getParent().isNull()) {
        c.m_rootFolder = folder;
    }
}

void CUIStorageDeviceCatalog::CStates::catalogChanged(const PCC::CatalogFolderPtr& folder)
{
    followFolder(folder);
    c.rebuildList();
    c.invalidateFreeSpace();
    if (!c.m_pendingSelection.isNull()) {
        c.selectEntryInFolder(c.m_pendingSelection, false);
        c.m_pendingSelection = nullptr;
    }
}

void CUIStorageDeviceCatalog::CStates::rootFolderReceived(const PCC::CatalogFolderPtr& folder)
{
    c.m_rootFolder = folder;
    const PARI::ParameterConstPtr selection = c.m_pendingSelection;
    if (selection.isNull()) {
        c.setCurrentFolder(folder);
    } else {
        if (!catalogHasTempValue(selection) || selection->getId() != kPropertyNodeIndex) {
            if (c.selectNodeInTree(selection, c.m_pendingNotify).isNull()) {
                c.setCurrentFolder(folder);
            }
        } else {
            // The node index counts from 1.
            c.setCurrentFolder(folder);
            const PARI::VariantConstPtr value = selection->getValue(PARI::CParameter::eTemporaryLayer, true);
            c.setValue(static_cast<float>(value->getLong() - 1));
        }
        c.m_pendingSelection = nullptr;
        c.m_pendingNotify = false;
    }
    if (folder.isNull()) {
        c.post(new evUICUtilDevicePassivated, __LINE__);
    }
}

void CUIStorageDeviceCatalog::CStates::openWriter(const PCC::CatalogEntryPtr& entry)
{
    if (SDDI::ILogicDevice* held = device()) {
        held->openCatalogEntryWriter(entry, adapter());
    }
}

void CUIStorageDeviceCatalog::CStates::writerOpened(const SDDI::DeviceCatalogWriterPtr& writer)
{
    if (c.m_client != nullptr) {
        c.m_client->onWriterOpened(writer, c.m_client->m_keptEntry);
    }
}

void CUIStorageDeviceCatalog::CStates::succeeded()
{
    if (c.m_client != nullptr) {
        c.m_client->onSucceeded();
    }
}

std::int32_t CUIStorageDeviceCatalog::CStates::failOnError(std::int32_t id, const char* text)
{
    if (id != evUICUtilSDError::kId) {
        return FwReactive::kNotConsumed;
    }
    reportFailure(text);
    return go(idleCatalog);
}

std::int32_t CUIStorageDeviceCatalog::CStates::endOnOutcome(std::int32_t id, std::int32_t successId, const char* text)
{
    if (id != successId) {
        return failOnError(id, text);
    }
    succeeded();
    return go(idleCatalog);
}

void CUIStorageDeviceCatalog::CStates::deleteFirstOrFinish()
{
    c.buildList();
    if (c.m_nodes.empty()) {
        c.post(new evUICUtilFinished, __LINE__);
        return;
    }
    const std::string name = c.m_nodes.front()->getNodeName();
    c.removeNodeByName(name);
    if (SDDI::ILogicDevice* held = device()) {
        held->deleteCatalogEntry(name, c.m_currentFolder, adapter());
    }
}

std::int32_t CUIStorageDeviceCatalog::CStates::onStorageDevice(std::int32_t id)
{
    if (id != evUICUtilTerminate::kId) {
        return FwReactive::kNotConsumed;
    }
    FWK::changeState(&root, &terminated);
    c.setReachedTerminate();
    return FwReactive::kConsumed;
}

std::int32_t CUIStorageDeviceCatalog::CStates::onUninitialized(std::int32_t id)
{
    if (id != evUICUtilInitialize::kId) {
        return FwReactive::kNotConsumed;
    }
    if (c.m_deviceManager != nullptr) {
        c.m_deviceManager->registerNotificationCB(c.m_notificationAdapter.get());
    }
    c.m_device.store(nullptr, std::memory_order_release);
    return go(initialized);
}

std::int32_t CUIStorageDeviceCatalog::CStates::onInitialized(std::int32_t id)
{
    if (id != evUICUtilDeinitialize::kId) {
        return FwReactive::kNotConsumed;
    }
    if (SDDI::ILogicDevice* held = device()) {
        held->unregisterObserver(adapter());
    }
    if (c.m_deviceManager != nullptr) {
        c.m_deviceManager->unregisterNotificationCB(c.m_notificationAdapter.get());
    }
    c.releaseRowModels();
    c.m_nodes.clear();
    c.m_selectedIndex = -1;
    c.setCurrentFolder(PCC::CatalogFolderPtr());
    c.m_currentFolder = nullptr;
    c.m_parentFolder = nullptr;
    c.m_rootFolder = nullptr;
    c.m_deviceName.store(nullptr, std::memory_order_release);
    c.m_device.store(nullptr, std::memory_order_release);
    return go(uninitialized);
}

std::int32_t CUIStorageDeviceCatalog::CStates::onAcquireDevice(std::int32_t id)
{
    switch (id) {
    case evUICUtilSDAcquire::kId: {
        auto& event = current<evUICUtilSDAcquire>();
        acquire(event.getName(), event.getSelection(), event.getNotify());
        return go(acquireDevice);
    }
    case evUICUtilSDReceiveDevice::kId:
        deviceReceived(current<evUICUtilSDReceiveDevice>().getDevice());
        return go(storageDeviceValid);
    case evUICUtilDeviceActivated::kId:
        if (c.getDeviceName() == nullptr) {
            return FwReactive::kNotConsumed;
        }
        acquire(c.getDeviceName(), PARI::ParameterConstPtr(c.m_pendingSelection), c.m_pendingNotify);
        return FwReactive::kConsumed;
    default:
        return FwReactive::kNotConsumed;
    }
}

std::int32_t CUIStorageDeviceCatalog::CStates::onStorageDeviceValid(std::int32_t id)
{
    if (id != evUICUtilSDAcquire::kId) {
        return FwReactive::kNotConsumed;
    }
    auto& event = current<evUICUtilSDAcquire>();
    acquire(event.getName(), event.getSelection(), event.getNotify());
    return go(acquireDevice);
}

std::int32_t CUIStorageDeviceCatalog::CStates::onPassivated(std::int32_t id)
{
    if (id != evUICUtilDeviceActivated::kId) {
        return FwReactive::kNotConsumed;
    }
    c.invalidateFreeSpace();
    openCatalog();
    return go(activated);
}

std::int32_t CUIStorageDeviceCatalog::CStates::onActivated(std::int32_t id)
{
    if (id == evUICUtilPCCCatalogChanged::kId) {
        catalogChanged(current<evUICUtilPCCCatalogChanged>().get());
        return FwReactive::kConsumed;
    }
    if (id == evUICUtilDevicePassivated::kId) {
        c.m_rootFolder = nullptr;
        c.setCurrentFolder(PCC::CatalogFolderPtr());
        c.m_selectedIndex = -1;
        c.invalidateFreeSpace();
        return go(passivated);
    }
    return FwReactive::kNotConsumed;
}

std::int32_t CUIStorageDeviceCatalog::CStates::onIdleCatalog(std::int32_t id)
{
    SDDI::ILogicDevice* held = device();
    switch (id) {
    case evUICUtilPCCReceiveFolder::kId:
        rootFolderReceived(current<evUICUtilPCCReceiveFolder>().get());
        return FwReactive::kConsumed;
    case evUICUtilPCCOpenFolder::kId:
        c.setCurrentFolder(current<evUICUtilPCCOpenFolder>().get());
        return FwReactive::kConsumed;
    case evUICUtilSDOpenCatalogEntryReader::kId:
        if (held != nullptr) {
            held->openCatalogEntryReader(current<evUICUtilSDOpenCatalogEntryReader>().get(), adapter());
        }
        return FwReactive::kConsumed;
    case evUICUtilSDReceiveReader::kId:
        if (c.m_client != nullptr) {
            c.m_client->onReaderOpened(current<evUICUtilSDReceiveReader>().get(), c.m_client->m_keptEntry);
        }
        return FwReactive::kConsumed;
    case evUICUtilSDOpenCatalogEntryWriter::kId:
        openWriter(current<evUICUtilSDOpenCatalogEntryWriter>().get());
        return FwReactive::kConsumed;
    case evUICUtilSDReceiveWriter::kId:
        writerOpened(current<evUICUtilSDReceiveWriter>().get());
        return FwReactive::kConsumed;
    case evUICUtilDeviceActivated::kId:
        c.invalidateFreeSpace();
        openCatalog();
        return FwReactive::kConsumed;
    case evUICUtilSDError::kId:
        // The answer to a reader or writer request of the idle catalog: nobody waits for it.
        return FwReactive::kConsumed;
    case evUICUtilSDCreateCatalogEntry::kId: {
        auto& event = current<evUICUtilSDCreateCatalogEntry>();
        if (held != nullptr) {
            held->createCatalogEntry(event.getName(), event.getProperties(), c.m_currentFolder, adapter());
        }
        return go(createAndWriteEntry);
    }
    case evUICUtilSDChangeCatalogEntry::kId: {
        auto& event = current<evUICUtilSDChangeCatalogEntry>();
        if (held != nullptr) {
            held->changeCatalogEntry(event.getEntry(), event.getProperties(), event.getFlag(), adapter());
        }
        return go(changeEntry);
    }
    case evUICUtilSDOverwriteCatalogEntry::kId: {
        auto& event = current<evUICUtilSDOverwriteCatalogEntry>();
        if (held != nullptr) {
            held->changeCatalogEntry(event.getEntry(), event.getProperties(), false, adapter());
        }
        return go(overwriteEntry);
    }
    case evUICUtilSDDeleteCatalogEntry::kId: {
        const std::string name = current<evUICUtilSDDeleteCatalogEntry>().getName();
        c.removeNodeByName(name);
        if (held != nullptr) {
            held->deleteCatalogEntry(name, c.m_currentFolder, adapter());
        }
        return go(deleteEntry);
    }
    case evUICUtilSDDeleteAllCatalogEntries::kId:
        return go(deleteAllEntries);
    case evUICUtilSDDeleteAllCatalogEntriesRecursively::kId:
        return go(deleteAllEntriesRecursively);
    case evUICUtilSDEmptyAllCatalogEntries::kId:
        return go(emptyAllEntries);
    case evUICUtilSDMakeUniqueEntryName::kId:
        if (held != nullptr) {
            held->makeUniqueEntryName(c.m_currentFolder, adapter());
        }
        return go(makeUniqueEntryName);
    default:
        return FwReactive::kNotConsumed;
    }
}

std::int32_t CUIStorageDeviceCatalog::CStates::onOverwriteEntry(std::int32_t id)
{
    switch (id) {
    case evUICUtilPCCReceiveEntry::kId:
        openWriter(current<evUICUtilPCCReceiveEntry>().get());
        return FwReactive::kConsumed;
    case evUICUtilSDReceiveWriter::kId:
        writerOpened(current<evUICUtilSDReceiveWriter>().get());
        return go(idleCatalog);
    default:
        return failOnError(id, kOverwriteFailed);
    }
}

std::int32_t CUIStorageDeviceCatalog::CStates::onMakeUniqueEntryName(std::int32_t id)
{
    if (id == evUICUtilSDReceiveEntryName::kId) {
        if (c.m_client != nullptr) {
            c.m_client->onUniqueEntryName(current<evUICUtilSDReceiveEntryName>().getName());
        }
        return go(idleCatalog);
    }
    return failOnError(id, kUniqueNameFailed);
}

std::int32_t CUIStorageDeviceCatalog::CStates::onCreateAndWriteEntry(std::int32_t id)
{
    return failOnError(id, kCreateFailed);
}

std::int32_t CUIStorageDeviceCatalog::CStates::onWaitForEntry(std::int32_t id)
{
    if (id != evUICUtilPCCReceiveEntry::kId) {
        return FwReactive::kNotConsumed;
    }
    const PCC::CatalogEntryPtr entry = current<evUICUtilPCCReceiveEntry>().get();
    // The catalog change that follows selects the new entry by its followed property (its name
    // unless set otherwise).
    c.m_pendingSelection = entry.isNull() ? PARI::ParameterConstPtr() : entry->getProperty(c.m_followedParameter);
    if (c.m_client != nullptr) {
        c.m_client->m_keptEntry = entry;
    }
    c.post(new evUICUtilSDOpenCatalogEntryWriter(entry), __LINE__);
    return go(entryReceived);
}

std::int32_t CUIStorageDeviceCatalog::CStates::onEntryReceived(std::int32_t id)
{
    if (id == evUICUtilSDOpenCatalogEntryWriter::kId) {
        openWriter(current<evUICUtilSDOpenCatalogEntryWriter>().get());
        return FwReactive::kConsumed;
    }
    if (id == evUICUtilSDReceiveWriter::kId) {
        writerOpened(current<evUICUtilSDReceiveWriter>().get());
        return go(idleCatalog);
    }
    return FwReactive::kNotConsumed;
}

std::int32_t CUIStorageDeviceCatalog::CStates::onChangeEntry(std::int32_t id)
{
    switch (id) {
    case FwEvent::kTimeoutEventId:
        if (static_cast<FwTimeoutEvent*>(c.getCurrentEvent())->getTimeoutId() != kChangeTimeoutId) {
            return FwReactive::kNotConsumed;
        }
        c.post(new evUICUtilSDError, __LINE__);
        return FwReactive::kConsumed;
    case evUICUtilPCCReceiveEntry::kId:
        c.post(new evUICUtilSDSuccess, __LINE__);
        return FwReactive::kConsumed;
    default:
        return endOnOutcome(id, evUICUtilSDSuccess::kId, kChangeFailed);
    }
}

std::int32_t CUIStorageDeviceCatalog::CStates::onDeleteEntry(std::int32_t id)
{
    return endOnOutcome(id, evUICUtilSDSuccess::kId, kDeleteFailed);
}

void CUIStorageDeviceCatalog::CStates::exitDeleteAllEntries()
{
    c.rebuildList();
    c.invalidateFreeSpace();
}

std::int32_t CUIStorageDeviceCatalog::CStates::onDeleteAllEntries(std::int32_t id)
{
    switch (id) {
    case evUICUtilPCCCatalogChanged::kId:
        followFolder(current<evUICUtilPCCCatalogChanged>().get());
        deleteFirstOrFinish();
        return FwReactive::kConsumed;
    default:
        return endOnOutcome(id, evUICUtilFinished::kId, kDeleteAllFailed);
    }
}

void CUIStorageDeviceCatalog::CStates::enterDeleteAllEntriesRecursively()
{
    if (SDDI::ILogicDevice* held = device()) {
        deletion = std::make_unique<SDDI::CSynchronousStorageDeviceCatalog::CDeleteEntries>(held, c.m_rootFolder, true);
    }
    c.post(new evUICUtilSDDeleteAllCatalogEntries, __LINE__);
}

void CUIStorageDeviceCatalog::CStates::exitDeleteAllEntriesRecursively()
{
    deletion.reset();
    c.rebuildList();
    c.invalidateFreeSpace();
}

std::int32_t CUIStorageDeviceCatalog::CStates::onDeleteAllEntriesRecursively(std::int32_t id)
{
    switch (id) {
    case evUICUtilSDDeleteAllCatalogEntries::kId:
        if (deletion != nullptr && deletion->deleteNext()) {
            c.post(new evUICUtilSDDeleteAllCatalogEntries, __LINE__);
        } else {
            c.post(new evUICUtilFinished, __LINE__);
        }
        return FwReactive::kConsumed;
    default:
        return endOnOutcome(id, evUICUtilFinished::kId, kDeleteAllRecursivelyFailed);
    }
}

void CUIStorageDeviceCatalog::CStates::enterEmptyAllEntries()
{
    c.post(new evUICUtilPCCCatalogChanged(c.m_currentFolder), __LINE__);
}

std::int32_t CUIStorageDeviceCatalog::CStates::onEmptyAllEntries(std::int32_t id)
{
    switch (id) {
    case evUICUtilPCCCatalogChanged::kId: {
        followFolder(current<evUICUtilPCCCatalogChanged>().get());
        c.rebuildList();
        c.invalidateFreeSpace();
        c.buildList();
        for (const PCC::CatalogNodePtr& node : c.m_nodes) {
            if (!node->isEntry() || !catalogHasTempValue(node->getProperty(kPropertyThumbnail))) {
                continue;
            }
            SDDI::SharedParamSetPtr properties(new SDDI::CSharedParamSet);
            properties->addParameter(PARI::ParameterPtr(new PARI::CParameter(kPropertyThumbnail)));
            if (SDDI::ILogicDevice* held = device()) {
                held->changeCatalogEntry(PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(node.get())), properties,
                                         true, adapter());
            }
            return FwReactive::kConsumed;
        }
        c.post(new evUICUtilFinished, __LINE__);
        return FwReactive::kConsumed;
    }
    default:
        return endOnOutcome(id, evUICUtilFinished::kId, kEmptyAllFailed);
    }
}

CUIStorageDeviceCatalog::CUIStorageDeviceCatalog(FwThread* thread)
    : FwReactive(thread), m_states(std::make_unique<CStates>(*this))
{
    setRootState(&m_states->root);
}

CUIStorageDeviceCatalog::~CUIStorageDeviceCatalog()
{
    // No answer of the device reaches the catalog from here on: one that is being passed on
    // ends before the adapters are detached, while the catalog is still whole.
    if (m_clientAdapter != nullptr) {
        m_clientAdapter->detach();
    }
    if (m_notificationAdapter != nullptr) {
        m_notificationAdapter->detach();
    }
    releaseRowModels();
    for (CModelDeviceState* model : m_deviceStateModels) {
        model->release();
    }
    for (CModelFilterResult* model : m_filterResultModels) {
        model->release();
    }
    for (UIF::CUIFModel* model : std::initializer_list<UIF::CUIFModel*>{
             m_goToParentModel, m_freeSpaceModel, m_hasEntriesModel, m_selectedFolderModel, m_selectedNodeModel}) {
        if (model != nullptr) {
            model->release();
        }
    }
    if (m_client != nullptr) {
        m_client->m_catalog = nullptr;
    }
    // Answers may still be on their way to the adapters: the manager's thread lets them go after
    // those, and a catalog that was not de-initialised stops observing first.
    if (SDDI::IDeviceMGR* manager = SDDI::IDeviceMGR::getInstance(); manager != nullptr && m_clientAdapter != nullptr) {
        if (SDDI::ILogicDevice* held = getDevice()) {
            held->unregisterObserver(m_clientAdapter.get());
        }
        manager->unregisterNotificationCB(m_notificationAdapter.get());
    }
    disposeAfterManager(m_clientAdapter.release(), m_notificationAdapter.release());
    setRootState(nullptr);
    m_states.reset();
}

void CUIStorageDeviceCatalog::post(FwEvent* event, std::int32_t line)
{
    if (!send(event)) {
        TCSI::assertionFailed(__FILE__, line);
    }
}

void CUIStorageDeviceCatalog::receiveDevice(SDDI::ILogicDevice* device)
{
    if (device != nullptr) {
        post(new evUICUtilSDReceiveDevice(device), __LINE__);
    }
}

void CUIStorageDeviceCatalog::deviceActivated()
{
    post(new evUICUtilDeviceActivated, __LINE__);
}

void CUIStorageDeviceCatalog::devicePassivated()
{
    post(new evUICUtilDevicePassivated, __LINE__);
}

PCC::CatalogNodePtr CUIStorageDeviceCatalog::selectNodeInTree(const PARI::ParameterConstPtr& parameter, bool notify)
{
    PCC::CatalogNodePtr found;
    if (!m_rootFolder.isNull() && !parameter.isNull()) {
        PCC::CCatalogWalker walker;
        const PCC::CatalogNodeConstPtr node = walker.findNode(PCC::CatalogNodeConstPtr(m_rootFolder.get()), *parameter);
        if (!node.isNull() && matchesEntry(*node, m_filterParameter.get()) && matchesEntrySet(*node, m_filterSet) &&
            !node->getParent().isNull()) {
            found = const_cast<PCC::CCatalogNode*>(node.get());
        }
    }
    if (found.isNull()) {
        selectIndex(-1);
        return found;
    }
    setCurrentFolder(found->getParent());
    if (m_enabled) {
        selectIndex(indexOfName(found->getNodeName()));
        if (notify) {
            handToClient(found);
        }
    }
    return found;
}

PCC::CatalogEntryPtr CUIStorageDeviceCatalog::selectEntryInFolder(const PARI::ParameterConstPtr& parameter, bool notify)
{
    if (!m_currentFolder.isNull() && !parameter.isNull() && m_enabled) {
        buildList();
        for (std::size_t i = 0; i < m_nodes.size(); ++i) {
            const PCC::CatalogNodePtr& node = m_nodes[i];
            if (!node->isEntry()) {
                continue;
            }
            const PARI::ParameterConstPtr property = node->getProperty(parameter->getId());
            if (property.isNull() || !property->isEqual(*parameter) || !matchesEntrySet(*node, m_filterSet)) {
                continue;
            }
            const PCC::CatalogEntryPtr entry(static_cast<PCC::CCatalogEntry*>(node.get()));
            selectIndex(static_cast<std::int32_t>(i));
            if (notify) {
                handToClient(node);
            }
            return entry;
        }
    }
    selectIndex(-1);
    return PCC::CatalogEntryPtr();
}

bool CUIStorageDeviceCatalog::create()
{
    m_notificationAdapter = std::make_unique<CUISDNotificationCB>(this);
    m_clientAdapter = std::make_unique<CUISDClientCB>(this);
    m_goToParentModel = new CGoToParentFolderModel(this);
    m_goToParentModel->addRef();
    m_selectedNodeModel = new CSelectedNodePresentationModel(this);
    m_selectedNodeModel->addRef();
    m_freeSpaceModel = new CModelDeviceFreeSpacePercentage(this);
    m_freeSpaceModel->addRef();
    m_hasEntriesModel = new CModelHasEntries(this);
    m_hasEntriesModel->addRef();
    UIF::CUIFValueModel::addRef();
    return UICI::IUIBehavior::create();
}

bool CUIStorageDeviceCatalog::resolveRelations()
{
    m_deviceManager = SDDI::IDeviceMGR::getInstance();
    if (m_deviceManager == nullptr) {
        g_trace.line(kCatalogTraceError, "CUIStorageDevice: no SDDI::IDeviceMGR available!");
    }
    return UICI::IUIBehavior::resolveRelations();
}

void CUIStorageDeviceCatalog::initialize(UICI::CUIConfirmationTokenHandle)
{
    post(new evUICUtilInitialize(this), __LINE__);
}

void CUIStorageDeviceCatalog::deInitialize(UICI::CUIConfirmationTokenHandle)
{
    post(new evUICUtilDeinitialize(this), __LINE__);
}

bool CUIStorageDeviceCatalog::startOnThread(FwThread* thread)
{
    setThread(thread, false);
    return startBehavior();
}

void CUIStorageDeviceCatalog::terminate()
{
    UIF::CUIFValueModel::release();
}

void CUIStorageDeviceCatalog::destroySelf()
{
    post(new evUICUtilTerminate, __LINE__);
}

const char* CUIStorageDeviceCatalog::getStateName() const
{
    const FwComponentState* root = getRootState();
    return root != nullptr ? m_states->nameOf(root->getActiveLeaf()) : "";
}

void CUIStorageDeviceCatalog::setCatalogCB(ICatalogCB* client)
{
    if (m_client != nullptr) {
        m_client->m_catalog = nullptr;
    }
    m_client = client;
    if (client != nullptr) {
        client->m_catalog = this;
        client->onFolderShown(m_currentFolder);
    }
}

void CUIStorageDeviceCatalog::setSortOrder(std::int32_t id, bool ascending)
{
    if (id == m_sortProperty && ascending == m_ascending) {
        return;
    }
    m_sortProperty = id;
    m_ascending = ascending;
    m_selectedIndex = -1;
    rebuildList();
}

void CUIStorageDeviceCatalog::setFilterParameter(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull() && m_filterParameter.isNull()) {
        return;
    }
    m_filterParameter = parameter;
    m_selectedIndex = -1;
    rebuildList();
}

void CUIStorageDeviceCatalog::setFilterSet(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        m_filterSet.clear();
    } else if (catalogHasTempValue(parameter)) {
        m_filterSet.addParameter(parameter);
    } else {
        m_filterSet.removeParameter(parameter->getId());
    }
    rebuildList();
}

void CUIStorageDeviceCatalog::setListFlag(std::uint32_t mask, bool on)
{
    m_listFlags = on ? (m_listFlags | mask) : (m_listFlags & ~mask);
    rebuildList();
}

void CUIStorageDeviceCatalog::buildList()
{
    if (!m_listDirty) {
        return;
    }
    m_listDirty = false;
    m_nodes.clear();
    if (m_listFolder.isNull()) {
        return;
    }
    const auto addEmpty = [this] {
        PCC::CatalogNodePtr empty(new PCC::CCatalogEntry(kEmptyName, m_listFolder.get()));
        empty->setFlags(kNodeFlagEmpty);
        m_nodes.push_back(empty);
    };
    if ((m_listFlags & kListEmptyFirst) != 0) {
        addEmpty();
    }
    PCC::CCatalogFolder::NodeList children;
    m_listFolder->getChildren(m_sortProperty, m_ascending, children);
    for (const PCC::CatalogNodePtr& child : children) {
        if (!matchesList(*child, m_filterParameter.get())) {
            continue;
        }
        if (m_client != nullptr) {
            const bool accepted =
                child->isEntry()
                    ? m_client->acceptEntry(PCC::CatalogEntryConstPtr(static_cast<PCC::CCatalogEntry*>(child.get())))
                    : m_client->acceptFolder(
                          PCC::CatalogFolderConstPtr(static_cast<PCC::CCatalogFolder*>(child.get())));
            if (!accepted) {
                continue;
            }
        }
        m_nodes.push_back(child);
    }
    if ((m_listFlags & kListEmptyLast) != 0) {
        addEmpty();
    }
}

PCC::CatalogNodePtr CUIStorageDeviceCatalog::getEntry(std::int32_t index)
{
    buildList();
    if (index < 0 || static_cast<std::size_t>(index) >= m_nodes.size()) {
        return PCC::CatalogNodePtr();
    }
    return m_nodes[static_cast<std::size_t>(index)];
}

std::int32_t CUIStorageDeviceCatalog::getEntryCount()
{
    buildList();
    return static_cast<std::int32_t>(m_nodes.size());
}

PCC::CatalogNodePtr CUIStorageDeviceCatalog::findEntryByName(const std::string& name)
{
    return getEntry(indexOfName(name));
}

std::int32_t CUIStorageDeviceCatalog::indexOfNode(const PCC::CatalogNodePtr& node)
{
    buildList();
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].get() == node.get()) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::int32_t CUIStorageDeviceCatalog::indexOfName(const std::string& name)
{
    buildList();
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i]->getNodeName() == name) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

bool CUIStorageDeviceCatalog::hasEntries()
{
    buildList();
    for (const PCC::CatalogNodePtr& node : m_nodes) {
        if (node->isEntry()) {
            return true;
        }
    }
    return false;
}

std::int32_t CUIStorageDeviceCatalog::countMatchingEntries(const PARI::ParameterConstPtr& parameter)
{
    if (m_currentFolder.isNull()) {
        return 0;
    }
    PCC::CCatalogFolder::NodeList children;
    m_currentFolder->getChildren(PCC::kAllProperties, true, children);
    std::int32_t count = 0;
    for (const PCC::CatalogNodePtr& child : children) {
        if (child->isEntry() && matchesList(*child, parameter.get())) {
            ++count;
        }
    }
    return count;
}

bool CUIStorageDeviceCatalog::matchesList(const PCC::CCatalogNode& node, const PARI::CParameter* parameter)
{
    if (parameter == nullptr) {
        return true;
    }
    const PARI::ParameterConstPtr property = node.getProperty(parameter->getId());
    if (property.isNull()) {
        return false;
    }
    if (parameter->getId() == kPropertyThumbnail) {
        const bool wanted = !parameter->isNull(PARI::CParameter::eTemporaryLayer, true);
        return catalogHasTempValue(property) == wanted;
    }
    return parameter->isEqual(*property);
}

bool CUIStorageDeviceCatalog::matchesEntry(const PCC::CCatalogNode& node, const PARI::CParameter* parameter)
{
    if (parameter == nullptr) {
        return true;
    }
    if (node.getProperty(parameter->getId()).isNull()) {
        if (parameter->getId() != kPropertySidewayMotion) {
            return false;
        }
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        return !value.isNull() && value->isBool() && !value->getBool();
    }
    return matchesList(node, parameter);
}

bool CUIStorageDeviceCatalog::matchesEntrySet(const PCC::CCatalogNode& node, const PARI::CReadParamSet& set)
{
    PARI::IParameterSet::Iterator iterator;
    set.begin(iterator);
    while (set.hasNext(iterator)) {
        const PARI::ParameterConstPtr parameter = set.getNext(iterator);
        if (!matchesEntry(node, parameter.get())) {
            return false;
        }
    }
    return true;
}

CUIStorageDeviceCatalog::CSelectedFolderPresentationModel* CUIStorageDeviceCatalog::getSelectedFolderModel()
{
    if (m_selectedFolderModel == nullptr) {
        m_selectedFolderModel = new CSelectedFolderPresentationModel(this);
        m_selectedFolderModel->addRef();
        m_selectedFolderModel->update(m_folderTextProperty);
    }
    return m_selectedFolderModel;
}

CUIStorageDeviceCatalog::CModelDeviceState* CUIStorageDeviceCatalog::getDeviceStateModel(const char* name)
{
    for (CModelDeviceState* model : m_deviceStateModels) {
        if (model->getDeviceName() == name) {
            return model;
        }
    }
    auto* model = new CModelDeviceState(this, name);
    model->addRef();
    m_deviceStateModels.push_back(model);
    return model;
}

CUIStorageDeviceCatalog::CModelFilterResult*
CUIStorageDeviceCatalog::getFilterResultModel(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return nullptr;
    }
    for (CModelFilterResult* model : m_filterResultModels) {
        if (!model->getParameter().isNull() && model->getParameter()->isEqual(*parameter)) {
            return model;
        }
    }
    auto* model = new CModelFilterResult(this, parameter);
    model->addRef();
    m_filterResultModels.push_back(model);
    return model;
}

CUIStorageDeviceCatalog::CModelFolderNameLookup* CUIStorageDeviceCatalog::createFolderNameLookup(const char* names,
                                                                                                 bool topLevel)
{
    return new CModelFolderNameLookup(this, names, topLevel);
}

UICI::IUIAction* CUIStorageDeviceCatalog::createActionOpenDevice(const char* name,
                                                                 const PARI::ParameterConstPtr& selection)
{
    return new CActionOpenDevice(this, name, selection);
}

UICI::IUIAction* CUIStorageDeviceCatalog::createActionSetFilterProperty(const PARI::ParameterConstPtr& parameter)
{
    return new CActionSetFilterProperty(this, parameter);
}

UICI::IUIAction* CUIStorageDeviceCatalog::createActionDeleteAllEntries()
{
    return new CActionDeleteAllEntries(this);
}

void CUIStorageDeviceCatalog::openDevice(const char* name, const PARI::ParameterConstPtr& selection, bool notify)
{
    // The device shown at its root again: nothing to do.
    const char* stored = getDeviceName();
    if (selection.isNull() && getDevice() != nullptr && m_parentFolder.isNull() && !m_rootFolder.isNull() &&
        name != nullptr && stored != nullptr && std::strcmp(name, stored) == 0) {
        return;
    }
    m_rootFolder = nullptr;
    setCurrentFolder(PCC::CatalogFolderPtr());
    post(new evUICUtilSDAcquire(name, selection, notify), __LINE__);
}

void CUIStorageDeviceCatalog::openFolder(const PCC::CatalogFolderPtr& folder)
{
    post(new evUICUtilPCCOpenFolder(folder), __LINE__);
}

void CUIStorageDeviceCatalog::openCatalogEntryReader(const PCC::CatalogEntryPtr& entry)
{
    post(new evUICUtilSDOpenCatalogEntryReader(entry), __LINE__);
}

void CUIStorageDeviceCatalog::openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry)
{
    post(new evUICUtilSDOpenCatalogEntryWriter(entry), __LINE__);
}

void CUIStorageDeviceCatalog::createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties)
{
    post(new evUICUtilSDCreateCatalogEntry(name, properties), __LINE__);
}

void CUIStorageDeviceCatalog::changeCatalogEntry(const PCC::CatalogEntryPtr& entry,
                                                 const SDDI::SharedParamSetPtr& properties, bool flag)
{
    post(new evUICUtilSDChangeCatalogEntry(entry, properties, flag), __LINE__);
}

void CUIStorageDeviceCatalog::overwriteCatalogEntry(const PCC::CatalogEntryPtr& entry,
                                                    const SDDI::SharedParamSetPtr& properties)
{
    post(new evUICUtilSDOverwriteCatalogEntry(entry, properties), __LINE__);
}

void CUIStorageDeviceCatalog::deleteCatalogEntry(const std::string& name)
{
    post(new evUICUtilSDDeleteCatalogEntry(name), __LINE__);
}

void CUIStorageDeviceCatalog::deleteAllCatalogEntries()
{
    post(new evUICUtilSDDeleteAllCatalogEntries, __LINE__);
}

void CUIStorageDeviceCatalog::deleteAllCatalogEntriesRecursively()
{
    post(new evUICUtilSDDeleteAllCatalogEntriesRecursively, __LINE__);
}

void CUIStorageDeviceCatalog::emptyAllCatalogEntries()
{
    post(new evUICUtilSDEmptyAllCatalogEntries, __LINE__);
}

void CUIStorageDeviceCatalog::makeUniqueEntryName()
{
    post(new evUICUtilSDMakeUniqueEntryName, __LINE__);
}

void CUIStorageDeviceCatalog::catalogChanged(const PCC::CatalogFolderPtr& folder)
{
    post(new evUICUtilPCCCatalogChanged(folder), __LINE__);
}

void CUIStorageDeviceCatalog::deviceError()
{
    post(new evUICUtilSDError, __LINE__);
}

void CUIStorageDeviceCatalog::receiveEntry(const PCC::CatalogEntryPtr& entry)
{
    post(new evUICUtilPCCReceiveEntry(entry), __LINE__);
}

void CUIStorageDeviceCatalog::receiveEntryName(const std::string& name)
{
    post(new evUICUtilSDReceiveEntryName(name), __LINE__);
}

void CUIStorageDeviceCatalog::receiveFolder(const PCC::CatalogFolderPtr& folder)
{
    post(new evUICUtilPCCReceiveFolder(folder), __LINE__);
}

void CUIStorageDeviceCatalog::receiveReader(const SDDI::DeviceCatalogReaderPtr& reader)
{
    post(new evUICUtilSDReceiveReader(reader), __LINE__);
}

void CUIStorageDeviceCatalog::receiveWriter(const SDDI::DeviceCatalogWriterPtr& writer)
{
    post(new evUICUtilSDReceiveWriter(writer), __LINE__);
}

void CUIStorageDeviceCatalog::deviceSuccess()
{
    post(new evUICUtilSDSuccess, __LINE__);
}

void CUIStorageDeviceCatalog::releaseRowModels()
{
    for (CNodePresentationModel* model : m_rowModels) {
        model->release();
    }
    m_rowModels.clear();
}

void CUIStorageDeviceCatalog::rebuildList()
{
    PCC::CatalogFolderPtr parent;
    if (!m_currentFolder.isNull()) {
        parent = m_currentFolder->getParent();
    }
    m_parentFolder = parent;
    releaseRowModels();
    m_listFolder = m_currentFolder;
    m_listDirty = true;
    if (m_client != nullptr) {
        m_client->onFolderShown(m_currentFolder);
    }
    notifyObservers();
    if (m_goToParentModel != nullptr) {
        m_goToParentModel->notifyObservers();
    }
    if (m_hasEntriesModel != nullptr) {
        m_hasEntriesModel->notifyObservers();
    }
    for (CModelFilterResult* model : m_filterResultModels) {
        model->invalidate();
    }
    if (m_selectedFolderModel != nullptr) {
        m_selectedFolderModel->update(m_folderTextProperty);
    }
}

void CUIStorageDeviceCatalog::setCurrentFolder(const PCC::CatalogFolderPtr& folder)
{
    if (folder.get() == m_currentFolder.get()) {
        return;
    }
    const PCC::CatalogFolderPtr old = m_currentFolder;
    m_currentFolder = folder;
    m_selectedIndex = -1;
    rebuildList();
    if (old.isNull()) {
        return;
    }
    // Going up selects the folder one came from.
    buildList();
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (!m_nodes[i]->isEntry() && m_nodes[i]->getNodeName() == old->getNodeName()) {
            m_selectedIndex = static_cast<std::int32_t>(i);
            notifyObservers();
            return;
        }
    }
}

void CUIStorageDeviceCatalog::removeNodeByName(const std::string& name)
{
    buildList();
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
        if ((*it)->getNodeName() == name) {
            m_nodes.erase(it);
            break;
        }
    }
    m_selectedIndex = -1;
    notifyObservers();
    if (m_goToParentModel != nullptr) {
        m_goToParentModel->notifyObservers();
    }
    if (m_hasEntriesModel != nullptr) {
        m_hasEntriesModel->notifyObservers();
    }
}

void CUIStorageDeviceCatalog::invalidateFreeSpace()
{
    if (m_freeSpaceModel != nullptr) {
        m_freeSpaceModel->invalidate();
    }
}

void CUIStorageDeviceCatalog::notifyDeviceStateModels()
{
    for (CModelDeviceState* model : m_deviceStateModels) {
        model->notifyObservers();
    }
}

void CUIStorageDeviceCatalog::selectIndex(std::int32_t index)
{
    if (index != m_selectedIndex) {
        m_selectedIndex = index;
        notifyObservers();
    }
}

void CUIStorageDeviceCatalog::handToClient(const PCC::CatalogNodePtr& node)
{
    if (m_client != nullptr && !node.isNull()) {
        static_cast<const PCC::CCatalogNode&>(*node).accept(static_cast<PCC::IConstCatalogVisitor*>(m_client));
    }
}

float CUIStorageDeviceCatalog::getValue()
{
    return static_cast<float>(m_selectedIndex);
}

float CUIStorageDeviceCatalog::getMinimum()
{
    return 0.0F;
}

float CUIStorageDeviceCatalog::getMaximum()
{
    if (m_currentFolder.isNull()) {
        return -1.0F;
    }
    return static_cast<float>(getEntryCount() - 1);
}

bool CUIStorageDeviceCatalog::isEnabled()
{
    return m_enabled && getMaximum() >= 0.0F;
}

void CUIStorageDeviceCatalog::setEnabled(bool enabled)
{
    if (enabled != m_enabled) {
        m_enabled = enabled;
        notifyObservers();
    }
}

UIF::CUIFPresentationModel* CUIStorageDeviceCatalog::entryForValue(float value)
{
    const auto index = static_cast<std::int32_t>(value);
    for (CNodePresentationModel* model : m_rowModels) {
        if (model->getIndex() == index) {
            return model;
        }
    }
    const PCC::CatalogNodePtr node = getEntry(index);
    const std::int32_t textProperty = (!node.isNull() && !node->isEntry()) ? m_folderTextProperty : m_entryTextProperty;
    auto* model = new CNodePresentationModel(this, node, index, &m_filterSet, m_nameWithoutThumbnail, textProperty);
    model->addRef();
    m_rowModels.push_back(model);
    return model;
}

void CUIStorageDeviceCatalog::setValue(float value)
{
    if (!m_enabled) {
        return;
    }
    const auto index = static_cast<std::int32_t>(value);
    const PCC::CatalogNodePtr node = getEntry(index);
    if (node.isNull()) {
        selectIndex(-1);
        return;
    }
    selectIndex(index);
    if (m_client != nullptr) {
        handToClient(node);
    } else if (!node->isEntry()) {
        openFolder(PCC::CatalogFolderPtr(static_cast<PCC::CCatalogFolder*>(node.get())));
    }
}

void CUIStorageDeviceCatalog::notifyObservers()
{
    UIF::CUIFValueModel::notifyObservers();
    if (m_freeSpaceModel != nullptr) {
        m_freeSpaceModel->notifyObservers();
    }
}

CUIStorageDeviceCatalog::ICatalogCB::~ICatalogCB()
{
    if (m_catalog != nullptr) {
        m_catalog->setCatalogCB(nullptr);
    }
}

void CUIStorageDeviceCatalog::ICatalogCB::onReaderOpened(const SDDI::DeviceCatalogReaderPtr&,
                                                         const PCC::CatalogEntryPtr&)
{
}

void CUIStorageDeviceCatalog::ICatalogCB::onWriterOpened(const SDDI::DeviceCatalogWriterPtr&,
                                                         const PCC::CatalogEntryPtr&)
{
}

bool CUIStorageDeviceCatalog::ICatalogCB::acceptEntry(const PCC::CatalogEntryConstPtr&)
{
    return true;
}

bool CUIStorageDeviceCatalog::ICatalogCB::acceptFolder(const PCC::CatalogFolderConstPtr&)
{
    return true;
}

void CUIStorageDeviceCatalog::ICatalogCB::onFolderShown(const PCC::CatalogFolderPtr&) {}

PARI::ParameterConstPtr CUIStorageDeviceCatalog::ICatalogCB::getEntryThumbnail(SDDI::ILogicDevice*,
                                                                               const PCC::CatalogFolderPtr&,
                                                                               const PCC::CatalogEntryConstPtr&)
{
    return PARI::ParameterConstPtr();
}

void CUIStorageDeviceCatalog::ICatalogCB::onUniqueEntryName(const std::string&) {}

void CUIStorageDeviceCatalog::ICatalogCB::openCatalogEntryReader(const PCC::CatalogEntryPtr& entry)
{
    if (m_catalog != nullptr) {
        m_keptEntry = entry;
        m_catalog->openCatalogEntryReader(entry);
    }
}

void CUIStorageDeviceCatalog::ICatalogCB::openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry)
{
    if (m_catalog != nullptr) {
        m_keptEntry = entry;
        m_catalog->openCatalogEntryWriter(entry);
    }
}

void CUIStorageDeviceCatalog::ICatalogCB::changeCatalogEntry(const PCC::CatalogEntryPtr& entry,
                                                             const SDDI::SharedParamSetPtr& properties, bool flag)
{
    if (m_catalog != nullptr) {
        m_keptEntry = entry;
        m_catalog->changeCatalogEntry(entry, properties, flag);
    }
}

void CUIStorageDeviceCatalog::ICatalogCB::overwriteCatalogEntry(const PCC::CatalogEntryPtr& entry,
                                                                const SDDI::SharedParamSetPtr& properties)
{
    if (m_catalog != nullptr) {
        m_keptEntry = entry;
        m_catalog->overwriteCatalogEntry(entry, properties);
    }
}

void CUIStorageDeviceCatalog::ICatalogCB::createCatalogEntry(const std::string& name,
                                                             const SDDI::SharedParamSetPtr& properties)
{
    if (m_catalog != nullptr) {
        m_keptEntry = nullptr;
        m_catalog->createCatalogEntry(name, properties);
    }
}

void CUIStorageDeviceCatalog::ICatalogCB::deleteCatalogEntry(const std::string& name)
{
    if (m_catalog != nullptr) {
        m_keptEntry = nullptr;
        m_catalog->deleteCatalogEntry(name);
    }
}

void CUIStorageDeviceCatalog::ICatalogCB::deleteAllCatalogEntries()
{
    if (m_catalog != nullptr) {
        m_keptEntry = nullptr;
        m_catalog->deleteAllCatalogEntries();
    }
}

void CUIStorageDeviceCatalog::ICatalogCB::emptyAllCatalogEntries()
{
    if (m_catalog != nullptr) {
        m_keptEntry = nullptr;
        m_catalog->emptyAllCatalogEntries();
    }
}

void CUIStorageDeviceCatalog::ICatalogCB::makeUniqueEntryName()
{
    if (m_catalog != nullptr) {
        m_catalog->makeUniqueEntryName();
    }
}

} // namespace UICUtil
