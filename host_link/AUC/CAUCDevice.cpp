#include "host_link/AUC/CAUCDevice.h"

#include "host_link/AUC/AUCEvents.h"
#include "host_link/AUC/AucTrace.h"
#include "host_link/AUC/CAUCDeviceStates.h"
#include "host_link/AUC/CAUCElementTreePackerData.h"
#include "host_link/AUC/CAUCEntry.h"
#include "host_link/AUC/CAUCExpFileData.h"
#include "host_link/AUC/IAUCTaskResult.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstring>

namespace AUC {

namespace {

// The layout of the backup on the memory stick: false for "PC_CARD/Backup", true for an older
// backup directly on "PC_CARD". Touched on the update subsystem's thread only.
bool g_aucFlatLayout = false;

} // namespace

CAUCDevice_running::CAUCDevice_running(CAUCDevice* device, FwComponentState* root)
    : FwLeafState(root, root), m_device(device)
{
}

std::int32_t CAUCDevice_running::takeEvent(std::int32_t eventId)
{
    FwEvent* event = m_device->getCurrentEvent();
    if (event == nullptr) {
        return FwLeafState::takeEvent(eventId);
    }
    if (evAUCLogicDeviceReceiveFolder::isA(event)) {
        m_device->onReceiveFolder(static_cast<evAUCLogicDeviceReceiveFolder*>(event)->payload);
    } else if (evAUCLogicDeviceReceiveWriter::isA(event)) {
        m_device->onReceiveWriter(static_cast<evAUCLogicDeviceReceiveWriter*>(event)->payload);
    } else if (evAUCLogicDeviceReceiveReader::isA(event)) {
        m_device->onReceiveReader(static_cast<evAUCLogicDeviceReceiveReader*>(event)->payload);
    } else if (evAUCDeviceNotificationReiveDevice::isA(event)) {
        m_device->onReceiveDevice(static_cast<evAUCDeviceNotificationReiveDevice*>(event)->payload);
    } else if (evAUCGetNextChild::isA(event)) {
        m_device->onGetNextChild();
    } else if (evAUCLogicDeviceReceiveEntry::isA(event)) {
        m_device->onReceiveEntry(static_cast<evAUCLogicDeviceReceiveEntry*>(event)->payload);
    } else {
        return FwLeafState::takeEvent(eventId);
    }
    return FwReactive::kConsumed;
}

CAUCDevice::CAUCDevice(FwThread* thread) : FwReactive(thread, false), m_states(std::make_unique<CAUCDeviceStates>())
{
    // Owned by its chart: the end of the thread must not delete it.
    setDeleteOnTerminate(false);
    m_states->running = std::make_unique<CAUCDevice_running>(this, &m_states->root);
    m_states->root.setDefault(m_states->running.get());
    setRootState(&m_states->root);
}

CAUCDevice::~CAUCDevice()
{
    deleteEntries();
    setRootState(nullptr);
}

void CAUCDevice::setRunningState(std::unique_ptr<FwLeafState> running)
{
    TCSI_ASSERT(!m_behaviorStarted && running != nullptr);
    m_states->running = std::move(running);
    m_states->root.setDefault(m_states->running.get());
}

FwComponentState* CAUCDevice::getRootComponent()
{
    return &m_states->root;
}

void CAUCDevice::start(const char* deviceName, IAUCTaskResult* client)
{
    TCSI_ASSERT(client != nullptr && deviceName != nullptr);
    if (!m_behaviorStarted) {
        TCSI_ASSERT(startBehavior());
        m_behaviorStarted = true;
    }
    deleteEntries();
    m_folderStack.clear();
    m_currentFolder = PCC::CatalogFolderPtr();
    m_entryNode = PCC::CatalogEntryPtr();
    m_children = PCC::CCatalogFolder::CCatalogConstIterator();
    m_deviceName = deviceName;
    m_design = m_deviceName == "MyDesign";
    m_combination = m_deviceName == "MyCombination";
    m_client = client;
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices == nullptr) {
        // No storage system at all: as a device manager that knows no device of the name.
        deviceNotificationReceiveDevice(nullptr);
        return;
    }
    devices->getDeviceByName(deviceName, this);
}

void CAUCDevice::deleteEntries()
{
    for (CAUCEntry* entry : m_entries) {
        TCSI_ASSERT(entry != nullptr);
        delete entry;
    }
    m_entries.clear();
    m_currentEntry = nullptr;
}

CAUCEntry* CAUCDevice::newEntry()
{
    std::unique_ptr<CAUCEntryData> data;
    if (m_design) {
        data = std::make_unique<CAUCExpFileData>();
    } else {
        data = std::make_unique<CAUCElementTreePackerData>();
    }
    return new CAUCEntry(std::move(data));
}

std::string CAUCDevice::makePath(const std::string& fileName, bool onMedium)
{
    if (!onMedium) {
        return fileName;
    }
    std::string path = kMediumName;
    path += '/';
    if (!isFlatLayout()) {
        path += kBackupFolderName;
        path += '/';
    }
    return path + fileName;
}

void CAUCDevice::setFlatLayout(bool flat)
{
    AUC_ASSERT_ON_PACKAGE_THREAD();
    g_aucFlatLayout = flat;
}

bool CAUCDevice::isFlatLayout()
{
    AUC_ASSERT_ON_PACKAGE_THREAD();
    return g_aucFlatLayout;
}

void CAUCDevice::createBackupFolder()
{
    setFlatLayout(false);
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(files != nullptr);
    static_cast<void>(files->createDirectory(makePath(std::string(), true)));
}

void CAUCDevice::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ImplementationVersion", m_implementationVersion);
    SERI::addSimple(context, "DeviceName", m_deviceName);
    SERI::CComplexCollection<EntryList> entries("Entries", &m_entries, this);
    context.addCollection(entries);
}

SERI::IInputStreamer& CAUCDevice::readFrom(SERI::IInputStreamer& streamer)
{
    deleteEntries();
    m_foreignEntry = false;
    SERI::IComplexType::readFrom(streamer);
    if (streamer.getStatus() == SERI::kStreamGood && m_foreignEntry) {
        g_trace.lineIn(TCSI::kTraceError, TCSI::kCategoryIn, "CAUCDevice: \"Entries\" holds an element that is no ",
                       "AUCEntry");
        streamer.fail(SERI::kStreamFormatError, getName());
    }
    return streamer;
}

std::unique_ptr<SERI::IComplexType> CAUCDevice::create(const char* typeName)
{
    if (typeName != nullptr && std::strcmp(typeName, "AUCEntry") == 0) {
        return std::unique_ptr<SERI::IComplexType>(newEntry());
    }
    m_foreignEntry = true;
    return nullptr;
}

void CAUCDevice::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>)
{
    TCSI_ASSERT(false);
}

void CAUCDevice::deviceNotificationOnActivated(SDDI::ILogicDevice*)
{
    TCSI_ASSERT(false);
}

void CAUCDevice::deviceNotificationOnPassivated(SDDI::ILogicDevice*)
{
    TCSI_ASSERT(false);
}

void CAUCDevice::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "deviceNotificationReiveDevice();");
    post(new evAUCDeviceNotificationReiveDevice(device));
}

void CAUCDevice::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&)
{
    TCSI_ASSERT(false);
}

void CAUCDevice::logicDeviceError()
{
    g_trace.line(TCSI::kTraceError, "Logic Device Error received!");
    if (m_client != nullptr) {
        m_client->onTaskFailed(IAUCTaskResult::eTR_Failed);
    }
}

void CAUCDevice::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "logicDeviceReceiveEntry();");
    post(new evAUCLogicDeviceReceiveEntry(entry));
}

void CAUCDevice::logicDeviceReceiveEntryName(const std::string&)
{
    TCSI_ASSERT(false);
}

void CAUCDevice::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "logicDeviceReceiveFolder();");
    post(new evAUCLogicDeviceReceiveFolder(folder));
}

void CAUCDevice::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "logicDeviceReceiveReader();");
    post(new evAUCLogicDeviceReceiveReader(reader));
}

void CAUCDevice::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "logicDeviceReceiveWriter();");
    post(new evAUCLogicDeviceReceiveWriter(writer));
}

void CAUCDevice::logicDeviceSuccess()
{
    TCSI_ASSERT(false);
}

void CAUCDevice::onReceiveEntry(const PCC::CatalogEntryPtr&)
{
    TCSI_ASSERT(false);
}

void CAUCDevice::onReceiveDevice(SDDI::ILogicDevice* device)
{
    if (device == nullptr) {
        // The owners ask only for the devices the storage system registers at start-up; a
        // missing one ends the run instead of stopping the machine.
        g_trace.line(TCSI::kTraceError, "CAUCDevice: no device named ", m_deviceName.c_str());
        reportFailed(IAUCTaskResult::eTR_Failed);
        return;
    }
    m_logicDevice = device;
    device->openCatalog(this);
}

void CAUCDevice::onGetNextChild()
{
    TCSI_ASSERT(false);
}

void CAUCDevice::onReceiveFolder(const PCC::CatalogFolderPtr&)
{
    TCSI_ASSERT(false);
}

void CAUCDevice::onReceiveReader(const SDDI::DeviceCatalogReaderPtr&)
{
    TCSI_ASSERT(false);
}

void CAUCDevice::onReceiveWriter(const SDDI::DeviceCatalogWriterPtr&)
{
    TCSI_ASSERT(false);
}

void CAUCDevice::post(FwEvent* event)
{
    TCSI_ASSERT(send(event, 0));
}

void CAUCDevice::reportSucceeded()
{
    TCSI_ASSERT(m_client != nullptr);
    m_client->onTaskSucceeded();
}

void CAUCDevice::reportFailed(std::int32_t code)
{
    TCSI_ASSERT(m_client != nullptr);
    m_client->onTaskFailed(code);
}

PCC::CatalogEntryPtr CAUCDevice::toEntry(const PCC::CatalogEntryConstPtr& entry)
{
    return PCC::CatalogEntryPtr(const_cast<PCC::CCatalogEntry*>(entry.get()));
}

PCC::CatalogFolderPtr CAUCDevice::toFolder(const PCC::CatalogFolderConstPtr& folder)
{
    return PCC::CatalogFolderPtr(const_cast<PCC::CCatalogFolder*>(folder.get()));
}

bool CAUCDevice::hasNextChild() const
{
    return !m_currentFolder.isNull() && m_currentFolder->hasNext(m_children);
}

PCC::CatalogNodePtr CAUCDevice::takeNextChild()
{
    return m_currentFolder->getNext(m_children);
}

void CAUCDevice::makeCurrentFolder(const PCC::CatalogFolderPtr& folder)
{
    m_currentFolder = folder;
    m_children = folder->getIterator(PCC::kAllProperties, true);
}

void CAUCDevice::takeVisitedFolder(const PCC::CatalogFolderConstPtr& folder)
{
    if (m_currentFolder.isNull()) {
        makeCurrentFolder(toFolder(folder));
    } else {
        m_folderStack.push_back(toFolder(folder));
    }
    post(new evAUCGetNextChild);
}

bool CAUCDevice::acceptNextChild(PCC::IConstCatalogVisitor* visitor)
{
    if (!hasNextChild()) {
        return false;
    }
    PCC::CatalogNodePtr child = takeNextChild();
    TCSI_ASSERT(!child.isNull());
    child->accept(visitor);
    return true;
}

PCC::CatalogFolderPtr CAUCDevice::finishCurrentFolder()
{
    deleteEntries();
    if (m_folderStack.empty()) {
        reportSucceeded();
        return PCC::CatalogFolderPtr();
    }
    m_currentFolder = PCC::CatalogFolderPtr();
    PCC::CatalogFolderPtr next = m_folderStack.back();
    m_folderStack.pop_back();
    return next;
}

} // namespace AUC
