/*
 * Turns the asynchronous requests of a logic device into calls that return their result: an
 * operation clears the result fields, sends the request with itself as the callback and blocks on
 * an event flag until the answer has been stored and signalled. Construction by device name does
 * this twice, first for the device, then for its root folder. The requests share one flag and one
 * set of result fields, so only one may be outstanding at a time. Counting and searching need no
 * request: visitors and a walker go through the tree in memory on the caller's thread.
 */
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/CCatalogWalker.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "persistence/SDDI/SDDITrace.h"
#include "platform/PlatformThread.h"

namespace SDDI {

namespace {

void traceError(const std::string& text)
{
    g_trace.line(TCSI::kTraceError, text);
}

// A null owner, or one that has no thread, counts as "not this thread", so callers can pass an
// instance pointer without testing it.
bool runsOnThreadOf(const THMI::IThreadOwner* owner)
{
    return owner != nullptr && owner->hasThread() && owner->getThread()->getOsThreadId() == platform::currentThreadId();
}

// The caller owns the flag. Each catalog object and each CDeleteEntries makes its own, so a signal
// meant for one cannot end the wait of the other.
std::unique_ptr<FwOsEventFlag> makeFlag()
{
    std::unique_ptr<FwOsEventFlag> flag(FwOsServiceFactory::instance().createEventFlag());
    TCSI_ASSERT(flag != nullptr);
    return flag;
}

// The changeable node behind a node that a read-only walk found: every node of a tree is made
// changeable, and the caller may change what the tree handed out.
PCC::CatalogNodePtr changeable(const PCC::CatalogNodeConstPtr& node)
{
    return PCC::CatalogNodePtr(const_cast<PCC::CCatalogNode*>(node.get()));
}

// The walk of the counting and the deleting visitor: the first folder is always entered, the
// ones below it only when the walk is recursive.
bool enterFolder(bool& goDeeper, bool recursive)
{
    if (!goDeeper) {
        return false;
    }
    // With recursive false, the starting folder turns the flag from true to false, and a subfolder
    // met later is turned away above. With recursive true the flag stays true at every level.
    goDeeper = recursive;
    return true;
}

// The recursion runs through accept: a child folder calls the visitor's visitFolder, which may
// call this function again one level down.
void visitChildren(const PCC::CCatalogFolder& folder, PCC::IConstCatalogVisitor* visitor)
{
    PCC::CCatalogFolder::CCatalogConstIterator children = folder.getIterator(PCC::kAllProperties, true);
    while (folder.hasNext(children)) {
        folder.getNext(children)->accept(visitor);
    }
}

} // namespace

// ---- construction ----------------------------------------------------------------------------

CSynchronousStorageDeviceCatalog::CSynchronousStorageDeviceCatalog(const std::string& deviceName) : m_wakeUp(makeFlag())
{
    open(deviceName, nullptr);
}

CSynchronousStorageDeviceCatalog::CSynchronousStorageDeviceCatalog(const std::string& deviceName,
                                                                   const PARI::IParameterSet& properties)
    : m_wakeUp(makeFlag())
{
    open(deviceName, &properties);
}

// Sends no request and so never waits, which makes it usable on threads where open refuses. A null
// root is accepted; the operations that need one then return an empty result.
CSynchronousStorageDeviceCatalog::CSynchronousStorageDeviceCatalog(ILogicDevice* device,
                                                                   const PCC::CatalogFolderPtr& root)
    : m_wakeUp(makeFlag()), m_root(root), m_device(device)
{
    TCSI_ASSERT(device != nullptr);
}

CSynchronousStorageDeviceCatalog::~CSynchronousStorageDeviceCatalog() = default;

// A failure shows only in the fields: without a device both m_device and m_root stay null, without
// a catalog just m_root does. The operations test these before they send anything.
void CSynchronousStorageDeviceCatalog::open(const std::string& deviceName, const PARI::IParameterSet* properties)
{
    IDeviceMGR* manager = IDeviceMGR::getInstance();
    if (manager == nullptr) {
        traceError("CUIStorageDevice: no SDDI::IDeviceMGR available!");
        return;
    }
    // Tested before the lookup is sent, because a request that nobody waits for could deliver its
    // answer to this object after its owner has given it up.
    if (!mayWaitHere("CSynchronousStorageDeviceCatalog")) {
        return;
    }
    manager->getDeviceByName(deviceName.c_str(), this);
    wait();
    if (m_device == nullptr) {
        return;
    }
    if (properties != nullptr) {
        m_device->openCatalogPF(*properties, this);
    } else {
        m_device->openCatalog(this);
    }
    // An error answer ends this wait as well, but stores no folder; the null root is then the only
    // sign that the catalog did not open.
    wait();
    if (m_root.isNull()) {
        traceError("StorageDevice: " + deviceName + " not available");
    }
}

// ---- waiting -----------------------------------------------------------------------------------

bool CSynchronousStorageDeviceCatalog::mayWaitHere(const char* operation)
{
    // Stays null on a thread that may wait. A manager that is not there matches neither branch, so
    // a true result does not prove that one exists; open tests that itself.
    const char* thread = nullptr;
    if (runsOnThreadOf(IDeviceMGR::getInstance())) {
        thread = "storage-device manager's";
    } else if (runsOnThreadOf(SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::peekInstance())) {
        thread = "persistence";
    }
    if (thread == nullptr) {
        return true;
    }
    traceError(std::string(operation) + ": refused on the " + thread + " thread, where the answer could never come");
    return false;
}

void CSynchronousStorageDeviceCatalog::wait()
{
    m_wakeUp->wait(-1);
}

// Makes an answer that carries no value, such as an error, read as null or false instead of as the
// previous call's result. The device and the root are kept, since they serve all later calls.
void CSynchronousStorageDeviceCatalog::clearResults()
{
    m_entryResult = PCC::CatalogEntryPtr();
    m_readerResult = DeviceCatalogReaderPtr();
    m_writerResult = DeviceCatalogWriterPtr();
    m_folderResult = PCC::CatalogFolderPtr();
    m_succeeded = false;
}

bool CSynchronousStorageDeviceCatalog::mayRequest(const char* operation, bool nodeGiven)
{
    // The thread test comes last because it writes a trace line: a call that lacks its node, the
    // root or the device is refused silently, without a misleading message about the thread.
    return nodeGiven && !m_root.isNull() && m_device != nullptr && mayWaitHere(operation);
}

// ---- the operations ----------------------------------------------------------------------------

PCC::CatalogEntryPtr CSynchronousStorageDeviceCatalog::changeCatalogEntry(const PCC::CatalogEntryPtr& entry,
                                                                          const SharedParamSetPtr& properties,
                                                                          bool discardContent)
{
    // Has to come before the request, since clearing afterwards could wipe an answer that is
    // already in. Coming before the checks too, it leaves no old result behind when the call is
    // refused.
    clearResults();
    if (!mayRequest("changeCatalogEntry", !entry.isNull())) {
        return PCC::CatalogEntryPtr();
    }
    m_device->changeCatalogEntry(entry, properties, discardContent, this);
    wait();
    return m_entryResult;
}

PCC::CatalogFolderPtr CSynchronousStorageDeviceCatalog::changeCatalogFolder(const PCC::CatalogFolderPtr& folder,
                                                                            const SharedParamSetPtr& properties)
{
    clearResults();
    if (!mayRequest("changeCatalogFolder", !folder.isNull())) {
        return PCC::CatalogFolderPtr();
    }
    m_device->changeCatalogFolder(folder, properties, this);
    wait();
    // mayRequest has made sure that a root is set, so the folder in the answer went to this field
    // and did not replace the root.
    return m_folderResult;
}

PCC::CatalogEntryPtr CSynchronousStorageDeviceCatalog::createCatalogEntry(const PCC::CatalogFolderPtr& folder,
                                                                          const std::string& name,
                                                                          const SharedParamSetPtr& properties)
{
    clearResults();
    if (!mayRequest("createCatalogEntry", !folder.isNull())) {
        return PCC::CatalogEntryPtr();
    }
    m_device->createCatalogEntry(name, properties, folder, this);
    wait();
    return m_entryResult;
}

bool CSynchronousStorageDeviceCatalog::deleteCatalogEntry(const PCC::CatalogEntryPtr& entry)
{
    clearResults();
    // Needs the entry's folder and a device, not the root: an object over a device and a root
    // may delete entries of another tree of the same device.
    const bool given = !entry.isNull() && !entry->getParent().isNull() && m_device != nullptr;
    if (!given || !mayWaitHere("deleteCatalogEntry")) {
        return false;
    }
    m_device->deleteCatalogEntry(entry->getNodeName(), entry->getParent(), this);
    wait();
    // True only after logicDeviceSuccess. An error ends the wait too, but leaves the false that
    // clearResults set.
    return m_succeeded;
}

DeviceCatalogReaderPtr CSynchronousStorageDeviceCatalog::openReader(const PCC::CatalogEntryPtr& entry)
{
    clearResults();
    if (!mayRequest("openReader", !entry.isNull())) {
        return DeviceCatalogReaderPtr();
    }
    m_device->openCatalogEntryReader(entry, this);
    wait();
    // The caller gets its own counted reference. This object keeps another until the next
    // operation clears it, so the reader lives at least that long even if the caller drops it
    // sooner.
    return m_readerResult;
}

DeviceCatalogWriterPtr CSynchronousStorageDeviceCatalog::openWriter(const PCC::CatalogEntryPtr& entry)
{
    clearResults();
    if (!mayRequest("openWriter", !entry.isNull())) {
        return DeviceCatalogWriterPtr();
    }
    m_device->openCatalogEntryWriter(entry, this);
    wait();
    return m_writerResult;
}

std::int32_t CSynchronousStorageDeviceCatalog::countEntries(const PCC::CatalogFolderPtr& folder, bool recursive)
{
    clearResults();
    // The tree is already in memory, so neither the device nor the calling thread matters here.
    if (folder.isNull() || m_root.isNull()) {
        return 0;
    }
    return CCountEntries(folder, recursive).getCount();
}

void CSynchronousStorageDeviceCatalog::deleteEntries(const PCC::CatalogFolderPtr& folder, bool recursive)
{
    clearResults();
    if (!mayRequest("deleteEntries", !folder.isNull())) {
        return;
    }
    // The constructor collects the entries and deletes nothing yet. With three of them, deleteNext
    // returns true, true and false, and each of the three calls deletes one.
    CDeleteEntries deletions(m_device, folder, recursive);
    while (deletions.deleteNext()) {
    }
}

PCC::CatalogNodePtr CSynchronousStorageDeviceCatalog::findNode(const PCC::CatalogFolderPtr& folder,
                                                               const PARI::IParameterSet& properties)
{
    clearResults();
    if (folder.isNull() || m_root.isNull()) {
        return PCC::CatalogNodePtr();
    }
    PCC::CCatalogWalker walker;
    // The walker searches through read-only pointers; changeable turns its find into the type that
    // callers need for a later change request.
    return changeable(walker.findNode(PCC::CatalogNodeConstPtr(folder.get()), properties));
}

PCC::CatalogNodePtr CSynchronousStorageDeviceCatalog::findNode(const PCC::CatalogFolderPtr& folder,
                                                               const MMU::CRcPtrConst<PARI::CParameter>& parameter)
{
    clearResults();
    // The parameter is tested as well because it is dereferenced below.
    if (folder.isNull() || m_root.isNull() || parameter.isNull()) {
        return PCC::CatalogNodePtr();
    }
    PCC::CCatalogWalker walker;
    return changeable(walker.findNode(PCC::CatalogNodeConstPtr(folder.get()), *parameter));
}

PCC::CatalogFolderPtr CSynchronousStorageDeviceCatalog::findFolder(const PCC::CatalogFolderPtr& folder,
                                                                   const MMU::CRcPtrConst<PARI::CParameter>& parameter)
{
    clearResults();
    if (folder.isNull() || m_root.isNull() || parameter.isNull()) {
        return PCC::CatalogFolderPtr();
    }
    // The whole search runs in the temporary's constructor; the result is copied out before the
    // temporary goes.
    return CFindFolder(folder, parameter).getFolder();
}

// ---- the answers, on the manager's thread --------------------------------------------------------

void CSynchronousStorageDeviceCatalog::deviceNotificationKnownDevices(std::unique_ptr<CDeviceEnumerator>) {}

// News about devices answers no request made here. A signal from it would end a running wait
// before the real answer had been stored.
void CSynchronousStorageDeviceCatalog::deviceNotificationOnActivated(ILogicDevice*) {}

void CSynchronousStorageDeviceCatalog::deviceNotificationOnPassivated(ILogicDevice*) {}

void CSynchronousStorageDeviceCatalog::deviceNotificationReceiveDevice(ILogicDevice* device)
{
    // Stored before the signal, because the waiting thread reads the field as soon as it wakes.
    // The callbacks below that carry a value keep the same order.
    m_device = device;
    m_wakeUp->signal();
}

void CSynchronousStorageDeviceCatalog::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&) {}

void CSynchronousStorageDeviceCatalog::logicDeviceError()
{
    // Nothing needs storing: the fields were cleared before the request and already read as a
    // failure.
    m_wakeUp->signal();
}

void CSynchronousStorageDeviceCatalog::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    m_entryResult = entry;
    m_wakeUp->signal();
}

// No operation of this class asks for a unique name, so no wait depends on this answer.
void CSynchronousStorageDeviceCatalog::logicDeviceReceiveEntryName(const std::string&) {}

void CSynchronousStorageDeviceCatalog::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    // The first folder received is the answer to opening the catalog and becomes the root; a later
    // one, for instance from changeCatalogFolder, is an operation's result.
    if (m_root.isNull()) {
        m_root = folder;
    } else {
        m_folderResult = folder;
    }
    m_wakeUp->signal();
}

void CSynchronousStorageDeviceCatalog::logicDeviceReceiveReader(const DeviceCatalogReaderPtr& reader)
{
    m_readerResult = reader;
    m_wakeUp->signal();
}

void CSynchronousStorageDeviceCatalog::logicDeviceReceiveWriter(const DeviceCatalogWriterPtr& writer)
{
    m_writerResult = writer;
    m_wakeUp->signal();
}

void CSynchronousStorageDeviceCatalog::logicDeviceSuccess()
{
    m_succeeded = true;
    m_wakeUp->signal();
}

// ---- CCountEntries -----------------------------------------------------------------------------

CSynchronousStorageDeviceCatalog::CCountEntries::CCountEntries(const PCC::CatalogFolderPtr& folder, bool recursive)
    : m_recursive(recursive)
{
    // The walk is complete when the constructor returns, so the count is final from then on.
    if (!folder.isNull()) {
        folder->accept(this);
    }
}

void CSynchronousStorageDeviceCatalog::CCountEntries::visitEntry(const PCC::CatalogEntryConstPtr&)
{
    ++m_count;
}

void CSynchronousStorageDeviceCatalog::CCountEntries::visitFolder(const PCC::CatalogFolderConstPtr& folder)
{
    // For a folder with two entries and a subfolder with three, the count is 2 when not recursive
    // and 5 when recursive.
    if (enterFolder(m_goDeeper, m_recursive)) {
        visitChildren(*folder, this);
    }
}

// ---- CDeleteEntries ----------------------------------------------------------------------------

CSynchronousStorageDeviceCatalog::CDeleteEntries::CDeleteEntries(ILogicDevice* device,
                                                                 const PCC::CatalogFolderPtr& folder, bool recursive)
    : m_done(makeFlag()), m_recursive(recursive), m_device(device)
{
    TCSI_ASSERT(device != nullptr);
    // Everything is collected before the first deletion, so no folder changes while an iterator is
    // standing in it.
    if (!folder.isNull()) {
        folder->accept(this);
    }
}

CSynchronousStorageDeviceCatalog::CDeleteEntries::~CDeleteEntries() = default;

bool CSynchronousStorageDeviceCatalog::CDeleteEntries::deleteNext()
{
    // The thread is tested again for each deletion; a refusal also returns false and so ends the
    // caller's loop with entries still pending.
    if (m_pending.empty() || !mayWaitHere("deleteEntries")) {
        return false;
    }
    m_device->deleteCatalogEntry(m_pending.front().first, m_pending.front().second, this);
    m_done->wait(-1);
    // Erased only after the answer, since the request was given references into this element. It
    // goes after an error as well; otherwise an entry that the device refuses would be tried
    // forever.
    m_pending.erase(m_pending.begin());
    return !m_pending.empty();
}

void CSynchronousStorageDeviceCatalog::CDeleteEntries::visitEntry(const PCC::CatalogEntryConstPtr& entry)
{
    // Name and parent folder are what the device's delete request takes, so the entry itself is
    // not held.
    m_pending.emplace_back(entry->getNodeName(), entry->getParent());
}

void CSynchronousStorageDeviceCatalog::CDeleteEntries::visitFolder(const PCC::CatalogFolderConstPtr& folder)
{
    if (enterFolder(m_goDeeper, m_recursive)) {
        visitChildren(*folder, this);
    }
}

// Deleting an entry is answered by success or error; the other callbacks leave the flag alone so
// that they cannot end the wait early.
void CSynchronousStorageDeviceCatalog::CDeleteEntries::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&) {}

void CSynchronousStorageDeviceCatalog::CDeleteEntries::logicDeviceError()
{
    m_done->signal();
}

void CSynchronousStorageDeviceCatalog::CDeleteEntries::logicDeviceReceiveEntryName(const std::string&) {}

void CSynchronousStorageDeviceCatalog::CDeleteEntries::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr&) {}

void CSynchronousStorageDeviceCatalog::CDeleteEntries::logicDeviceReceiveReader(const DeviceCatalogReaderPtr&) {}

void CSynchronousStorageDeviceCatalog::CDeleteEntries::logicDeviceReceiveWriter(const DeviceCatalogWriterPtr&) {}

void CSynchronousStorageDeviceCatalog::CDeleteEntries::logicDeviceSuccess()
{
    m_done->signal();
}

// ---- CFindFolder -------------------------------------------------------------------------------

CSynchronousStorageDeviceCatalog::CFindFolder::CFindFolder(const PCC::CatalogFolderPtr& folder,
                                                           const MMU::CRcPtrConst<PARI::CParameter>& parameter)
    : m_parameter(parameter)
{
    // Without a walk m_found stays null, which is also the result when no folder matches.
    if (folder.isNull() || !PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return;
    }
    // visitFolder receives only a read-only pointer, so the changeable one to the same node is
    // passed along in this field. It must be set before every accept.
    m_visiting = PCC::CatalogNodePtr(folder.get());
    folder->accept(this);
    m_visiting = PCC::CatalogNodePtr();
}

void CSynchronousStorageDeviceCatalog::CFindFolder::visitEntry(const PCC::CatalogEntryConstPtr&) {}

void CSynchronousStorageDeviceCatalog::CFindFolder::visitFolder(const PCC::CatalogFolderConstPtr& folder)
{
    // Taken before the loop below overwrites the field with each child. The cast holds because
    // visitFolder is called for folders only, and the assertion checks that the field was kept in
    // step.
    const PCC::CatalogFolderPtr self(static_cast<PCC::CCatalogFolder*>(m_visiting.get()));
    TCSI_ASSERT(self.get() == folder.get());
    const PARI::ParameterConstPtr own = folder->getProperty(m_parameter->getId());
    // The property is looked up by the parameter's id and then compared as a whole, so a folder
    // with the same id but a different value does not match.
    if (!own.isNull() && own->isEqual(*m_parameter)) {
        m_found = self;
    }
    // Once a folder has been found, no further children are entered, neither those of the match
    // nor those of a folder visited after it.
    if (!m_found.isNull()) {
        return;
    }
    PCC::CCatalogFolder::CCatalogConstIterator children = folder->getIterator(PCC::kAllProperties, true);
    while (folder->hasNext(children)) {
        // Set for entries too, although visitEntry ignores it, because the kind of child is known
        // only once accept has chosen the method.
        m_visiting = folder->getNext(children);
        m_visiting->accept(this);
    }
}

} // namespace SDDI
