#include "persistence/PLA/CStorageHandler.h"

#include "framework/BTI/RunTimeClassName.h"
#include "framework/BTI/TextUtilities.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwState.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/MSGI/CArchiveCreatorRegistry.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLA/CCatalogLoader.h"
#include "persistence/PLA/CClassCatalog.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/EntryFiles.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/PLA/StorageHandlerEvents.h"
#include "persistence/PLAI/CAccessSynch.h"
#include "persistence/PLAI/IReceiveDataCB.h"
#include "persistence/SDDI/EntryNames.h"
#include "persistence/SDDI/TemporaryFiles.h"
#include "platform/PlatformThread.h"
#include "serialisation/SERI/CBufferedFileReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CBufferedFileWriter.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <typeinfo>

namespace PLA {

namespace {

// The archive kind of the EEPROM's service-object area; every other archive is a file.
constexpr std::int32_t kEepromArchiveKind = 2;
constexpr const char* kEepromArchiveName = "Eeprom";

void answer(PLAI::IReceiveDataCB* callback, std::uint32_t status)
{
    if (callback != nullptr) {
        callback->receiveStatus(status);
    }
}

// The "not in class catalog" failure of a request: traced, reported as a data error, answered 2.
void missingClass(PLAI::IReceiveDataCB* callback, const std::string& message)
{
    reportDataError(message);
    answer(callback, PLAI::IReceiveDataCB::kStatusFailure);
}

void failed(PLAI::IReceiveDataCB* callback, const std::string& message)
{
    g_trace.line(TCSI::kTraceError, "", message);
    answer(callback, PLAI::IReceiveDataCB::kStatusFailure);
}

// The time a blocking load takes, traced at Info when it begins and when it ends. Unlike the
// scoped time trace it keeps no nesting depth on the observable: several threads load at once.
class CLoadTiming {
public:
    explicit CLoadTiming(const char* text) : m_text(text)
    {
        OSSI::getTimeStamp(m_start);
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "Time: ", m_text);
    }
    ~CLoadTiming()
    {
        if (!g_trace.isEnabled(TCSI::kTraceInfo)) {
            return;
        }
        std::int64_t end = 0;
        OSSI::getTimeStamp(end);
        const auto microseconds = static_cast<std::int32_t>(OSSI::getElapsedMicroseconds(m_start, end));
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "Time: ", m_text, " delayed ",
                       static_cast<std::int32_t>(microseconds), " us");
    }
    CLoadTiming(const CLoadTiming&) = delete;
    CLoadTiming& operator=(const CLoadTiming&) = delete;

private:
    const char* m_text;
    std::int64_t m_start = 0;
};

template <class Event>
Event* as(CPALRequest& request)
{
    return request.isTypeOf(Event::kId) ? static_cast<Event*>(&request) : nullptr;
}

} // namespace

// The root: entering it enters waiting.
class CStorageHandler_ROOT : public FWK::CRootState {};

// Serves every request; the shut-down leads to the final state.
class CStorageHandler_waiting : public FwLeafState {
public:
    CStorageHandler_waiting(CStorageHandler& owner, CStorageHandler_ROOT* root)
        : FwLeafState(root, root), m_owner(owner)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override;

private:
    CStorageHandler& m_owner;
};

// After the shut-down: every request is refused (see NOTE 1).
class CStorageHandler_final : public FwFinalState {
public:
    CStorageHandler_final(CStorageHandler& owner, CStorageHandler_ROOT* root)
        : FwFinalState(root, root, &owner), m_owner(owner)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        auto* request = dynamic_cast<CPALRequest*>(m_owner.getCurrentEvent());
        if (request == nullptr) {
            return FwFinalState::takeEvent(eventId);
        }
        m_owner.refuseRequest(*request);
        return FwReactive::kConsumed;
    }

private:
    CStorageHandler& m_owner;
};

std::int32_t CStorageHandler_waiting::takeEvent(std::int32_t eventId)
{
    auto* request = dynamic_cast<CPALRequest*>(m_owner.getCurrentEvent());
    if (request == nullptr) {
        return FwLeafState::takeEvent(eventId);
    }
    if (request->isTypeOf(evPALShutDown::kId)) {
        exitState();
        m_owner.m_final->enterState();
        return FwReactive::kConsumed;
    }
    m_owner.handleRequest(*request);
    return FwReactive::kConsumed;
}

// ---- construction -----------------------------------------------------------------------------

CStorageHandler::CStorageHandler(FwThread* thread)
    : FwReactive(thread), m_catalogArchive(std::make_unique<CFlashFileArchive>(CCatalogLoader::kArchiveName)),
      m_root(std::make_unique<CStorageHandler_ROOT>()),
      m_waiting(std::make_unique<CStorageHandler_waiting>(*this, m_root.get())),
      m_final(std::make_unique<CStorageHandler_final>(*this, m_root.get()))
{
    m_root->setDefault(m_waiting.get());
    setRootState(m_root.get());
    // The handler belongs to its owner: reaching the final state must not delete it.
    setDeleteOnTerminate(false);
    // What a write of the working folder left when its process ended goes before anything there
    // is read or written (SDDI/WholeFiles.h).
    SDDI::removeLeftWorkingTemporaryFiles();
    loadCatalog();
}

CStorageHandler::~CStorageHandler()
{
    IClassClass::clearClassList();
    CCatalogLoader::clear(m_classList);
    m_archives.clear();
    m_catalogArchive.reset();
    setRootState(nullptr);
}

void CStorageHandler::loadCatalog()
{
    CCatalogLoader::load(*m_catalogArchive, m_classList, CClassCatalog::getImportFilePrefix());
    bindArchives();
    IClassClass::setClassList(&m_classList);
    setCompanions();
}

void CStorageHandler::bindArchives()
{
    for (IClassClass* entry : m_classList) {
        const std::string name = entry->getArchiveName();
        auto found = m_archives.find(name);
        if (found == m_archives.end()) {
            const std::int32_t kind = name == kEepromArchiveName ? kEepromArchiveKind : CFlashFileArchive::kArchiveKind;
            std::unique_ptr<FSAI::IArchiveAccess> archive =
                MSGI::CArchiveCreatorRegistry::getInstance().createArchive(kind, name);
            if (archive == nullptr) {
                g_trace.line(TCSI::kTraceError, "No archive could be made for the class ", entry->getClassName());
            }
            found = m_archives.emplace(name, std::move(archive)).first;
        }
        entry->setArchive(found->second.get());
    }
}

void CStorageHandler::setCompanions()
{
    IClassClass* propertyStream = findClass("PropertyStream");
    for (const char* name : {"Personal", "MyCombination"}) {
        if (IClassClass* entry = findClass(name)) {
            entry->setPropertyStreamClass(propertyStream);
        }
    }
}

IClassClass* CStorageHandler::findClass(const std::string& className) const
{
    return IClassClass::findIn(m_classList, className);
}

FSAI::IArchiveAccess* CStorageHandler::findArchive(const std::string& archiveName) const
{
    auto found = m_archives.find(archiveName);
    return found != m_archives.end() ? found->second.get() : nullptr;
}

// ---- the requests, on the caller's thread ------------------------------------------------------

void CStorageHandler::post(CPALRequest* request, std::int32_t line)
{
    TCSI_ASSERT_AT(send(request), line);
}

bool CStorageHandler::isOnOwnThread() const
{
    FwThread* thread = getThread();
    return thread != nullptr && thread->getOsThreadId() == platform::currentThreadId();
}

bool CStorageHandler::postAndWait(CPALRequest* request, const char* operation, std::int32_t line)
{
    const char* refusal = nullptr;
    if (isOnOwnThread()) {
        refusal = ": refused on the persistence thread, whose answer could never come";
    } else if (m_shutDown.load()) {
        refusal = ": refused after the shut-down";
    }
    if (refusal != nullptr) {
        g_trace.line(TCSI::kTraceError, operation, refusal);
        delete request;
        return false;
    }
    auto* synch = static_cast<PLAI::CAccessSynch*>(request->getCallback());
    post(request, line);
    synch->wait();
    return synch->isSuccess();
}

void CStorageHandler::deleteAllOfClass(const std::string& className, PLAI::IReceiveDataCB* callback)
{
    post(new evPALdeleteAllOfClass(className, callback), 196);
}

void CStorageHandler::deleteObject(const std::string& className, std::uint16_t objectId, PLAI::IReceiveDataCB* callback)
{
    post(new evPALDeleteObject(className, objectId, callback), 202);
}

bool CStorageHandler::hasClass(const char* className)
{
    return className != nullptr && findClass(className) != nullptr;
}

bool CStorageHandler::loadObjectTimed(SERI::IComplexType& object, const char* className, const char* text)
{
    CLoadTiming timing(text);
    PLAI::CAccessSynch synch;
    return postAndWait(new evPALLoadObject(&object, &synch, className, nullptr), "loadObject", className ? 774 : 761);
}

bool CStorageHandler::loadObject(SERI::IComplexType& object, const char* className)
{
    return loadObjectTimed(
        object, className,
        "PLA::CStorageHandler::loadObject(SERI::SERIComplexType & aComplexTypeObject, const char* aClassName)");
}

bool CStorageHandler::loadObject(SERI::IComplexType& object)
{
    return loadObjectTimed(object, nullptr,
                           "PLA::CStorageHandler::loadObject(SERI::SERIComplexType & aComplexTypeObject)");
}

bool CStorageHandler::loadObject(SERI::IComplexType& object, const std::string& importName,
                                 const std::string& className)
{
    PLAI::CAccessSynch synch;
    return postAndWait(new evPALLoadObject(&object, &synch, className.c_str(), importName.c_str()), "loadObject", 750);
}

void CStorageHandler::patchObjectIds(const std::string& className, const ObjectIdRecords& records,
                                     PLAI::IReceiveDataCB* callback)
{
    post(new evPALPatchObjectIds(className, records, callback), 793);
}

void CStorageHandler::registerCreator(const std::string& className, SERI::IComplexTypeFactory* creator)
{
    post(new evPALRegisterCreator(className, creator), 799);
}

void CStorageHandler::selectObject(const std::string& className, std::uint16_t objectId, SERI::IComplexType& target,
                                   PLAI::IReceiveDataCB* callback)
{
    post(new evPALSelectObject(className, objectId, &target, callback), 805);
}

void CStorageHandler::shutDown()
{
    m_shutDown.store(true);
    post(new evPALShutDown, 811);
}

void CStorageHandler::storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback, const char* className)
{
    post(new evPALStoreObject(&object, callback, className), 833);
}

void CStorageHandler::storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback)
{
    post(new evPALStoreObject(&object, callback, nullptr), 827);
}

void CStorageHandler::updateAllOfClass(const char* className, MMU::CRcPtr<PLAI::IInstanceUpdateOperator> updater,
                                       PLAI::IReceiveDataCB* callback)
{
    TCSI_ASSERT_AT(className != nullptr && updater.get() != nullptr, 600);
    post(new evPALUpdateAllOfClass(className, std::move(updater), callback), 848);
}

void CStorageHandler::xchangeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback, const char* className)
{
    post(new evPALxchangeObject(&object, callback, className), 854);
}

std::uint16_t CStorageHandler::assignNewObjectId(const std::string& className)
{
    std::uint16_t id = 0;
    PLAI::CAccessSynch synch;
    if (!postAndWait(new evPALassignNewObjectId(className, &id, &synch), "assignNewObjectId", 666) || id == 0) {
        g_trace.line(TCSI::kTraceError, "assignNewObjectId: no new object id for the class ", className);
        return 0;
    }
    return id;
}

bool CStorageHandler::loadSerializable(SERI::ISerializable& object, const std::string& folder,
                                       const std::string& fileName)
{
    PLAI::CAccessSynch synch;
    return postAndWait(new evPALloadSerializable(&object, fileName, folder, &synch), "loadSerializable", 785);
}

bool CStorageHandler::storeSerializable(SERI::ISerializable& object, const std::string& fileName)
{
    PLAI::CAccessSynch synch;
    return postAndWait(new evPALstoreSerializable(&object, fileName, &synch), "storeSerializable", 840);
}

bool CStorageHandler::storeCatalog()
{
    PLAI::CAccessSynch synch;
    return postAndWait(new evPALStoreCatalog(&synch), "storeCatalog", 818);
}

bool CStorageHandler::storeObjectAndWait(SERI::IComplexType& object, const char* className)
{
    PLAI::CAccessSynch synch;
    return postAndWait(new evPALStoreObject(&object, &synch, className), "storeObject", 827);
}

bool CStorageHandler::deleteObjectAndWait(const std::string& className, std::uint16_t objectId)
{
    PLAI::CAccessSynch synch;
    return postAndWait(new evPALDeleteObject(className, objectId, &synch), "deleteObject", 202);
}

// ---- the requests, on the persistence thread ----------------------------------------------------

void CStorageHandler::handleRequest(CPALRequest& request)
{
    switch (request.getId()) {
    case evPALSelectObject::kId:
        return doSelectObject(request);
    case evPALDeleteObject::kId:
        return doDeleteObject(request);
    case evPALStoreObject::kId:
        return doStoreObject(request, false);
    case evPALxchangeObject::kId:
        return doStoreObject(request, true);
    case evPALRegisterCreator::kId:
        return doRegisterCreator(request);
    case evPALLoadObject::kId:
        return doLoadObject(request);
    case evPALassignNewObjectId::kId:
        return doAssignNewObjectId(request);
    case evPALstoreSerializable::kId:
        return doStoreSerializable(request);
    case evPALloadSerializable::kId:
        return doLoadSerializable(request);
    case evPALStoreCatalog::kId:
        return answer(request.getCallback(), doStoreCatalog() ? PLAI::IReceiveDataCB::kStatusSuccess
                                                              : PLAI::IReceiveDataCB::kStatusCatalogNotStored);
    case evPALUpdateAllOfClass::kId:
        return doUpdateAllOfClass(request);
    case evPALdeleteAllOfClass::kId:
        return doDeleteAllOfClass(request);
    case evPALPatchObjectIds::kId:
        return doPatchObjectIds(request);
    default:
        return;
    }
}

void CStorageHandler::refuseRequest(CPALRequest& request)
{
    if (request.getCallback() == nullptr) {
        return;
    }
    g_trace.line(TCSI::kTraceError, "Request after the shut-down refused: ", std::to_string(request.getId()));
    answer(request.getCallback(), PLAI::IReceiveDataCB::kStatusFailure);
}

void CStorageHandler::doSelectObject(CPALRequest& request)
{
    auto& event = *as<evPALSelectObject>(request);
    PLAI::IReceiveDataCB* callback = event.getCallback();
    TCSI_ASSERT_AT(callback != nullptr && event.target != nullptr, 491);
    IClassClass* entry = findClass(event.className);
    if (entry == nullptr) {
        return missingClass(callback, "doSelectObject: class " + event.className + " not in class catalog");
    }
    SERI::IComplexType* object = event.target;
    if (!entry->loadObject(object, event.objectId, entry->getCreator(), nullptr)) {
        return failed(callback, "doSelectObject: class " + event.className + " could not be selected");
    }
    callback->receiveData(reinterpret_cast<std::uintptr_t>(object));
}

void CStorageHandler::doLoadObject(CPALRequest& request)
{
    auto& event = *as<evPALLoadObject>(request);
    PLAI::IReceiveDataCB* callback = event.getCallback();
    TCSI_ASSERT_AT(event.object != nullptr && callback != nullptr, 316);
    SERI::IComplexType* object = event.object;
    const char* typeName = object->getName();
    const std::string className = event.hasClassName ? event.className : std::string(typeName ? typeName : "");
    IClassClass* entry = findClass(className);
    if (entry == nullptr) {
        const std::string shownType = typeName != nullptr && *typeName != '\0' ? typeName : "Unknown";
        return missingClass(callback, "doLoadObject: class " + BTI::runTimeClassName(typeid(*object)) + "(" +
                                          shownType + ") not in class catalog");
    }
    const char* importName = event.hasImportName ? event.importName.c_str() : nullptr;
    if (!entry->loadObject(object, object->getObjectId(), entry->getCreator(), importName)) {
        // A missing property stream is usual: the object simply has none. An object never stored
        // is no failure of the storage either (a fresh root has none of the objects its user
        // stores later): the caller decides what its absence means.
        if (!BTI::equalsIgnoreCase(className.c_str(), "PropertyStream")) {
            g_trace.line(entry->lastLoadFoundInstance() ? TCSI::kTraceError : TCSI::kTraceInfo,
                         "doLoadObject: PLA class ", className + " could not be selected");
        }
        return answer(callback, PLAI::IReceiveDataCB::kStatusFailure);
    }
    callback->receiveData(reinterpret_cast<std::uintptr_t>(object));
}

void CStorageHandler::doStoreObject(CPALRequest& request, bool exchange)
{
    auto& event = static_cast<evPALStoreObject&>(request);
    PLAI::IReceiveDataCB* callback = event.getCallback();
    TCSI_ASSERT_AT(event.object != nullptr && callback != nullptr, exchange ? 621 : 545);
    SERI::IComplexType& object = *event.object;
    const std::string className = event.hasClassName ? event.className : std::string(object.getName());
    const char* operation = exchange ? "doXchangeObject: class " : "doStoreObject: class ";
    IClassClass* entry = findClass(className);
    if (entry == nullptr) {
        return failed(callback, operation + className + " failed");
    }
    const bool hadId = object.getObjectId() != 0;
    const bool wasExchange = entry->isExchangeMode();
    entry->setExchangeMode(exchange || wasExchange);
    const bool stored = entry->storeObject(object);
    entry->setExchangeMode(wasExchange);
    // See NOTE 2: a handed-out id is kept in the catalog before the answer.
    if (exchange || (!hadId && object.getObjectId() != 0)) {
        if (!doStoreCatalog()) {
            g_trace.line(TCSI::kTraceError, operation, className + " storing catalog failed");
        }
    }
    if (!stored) {
        return failed(callback, operation + className + " failed");
    }
    answer(callback, PLAI::IReceiveDataCB::kStatusSuccess);
}

void CStorageHandler::doDeleteObject(CPALRequest& request)
{
    auto& event = *as<evPALDeleteObject>(request);
    PLAI::IReceiveDataCB* callback = event.getCallback();
    TCSI_ASSERT_AT(callback != nullptr, 270);
    IClassClass* entry = findClass(event.className);
    if (entry == nullptr) {
        return missingClass(callback, "doDeleteObject: class " + event.className + " not in class catalog");
    }
    if (!entry->deleteObject(event.objectId, true)) {
        return failed(callback, "doDeleteObject: class " + event.className + " removing object failed");
    }
    if (!doStoreCatalog()) {
        return failed(callback, "doDeleteObject: class " + event.className + " storing catalog failed");
    }
    answer(callback, PLAI::IReceiveDataCB::kStatusSuccess);
}

void CStorageHandler::doAssignNewObjectId(CPALRequest& request)
{
    auto& event = *as<evPALassignNewObjectId>(request);
    PLAI::IReceiveDataCB* callback = event.getCallback();
    TCSI_ASSERT_AT(callback != nullptr && event.place != nullptr, 213);
    IClassClass* entry = findClass(event.className);
    if (entry == nullptr) {
        return missingClass(callback, "doAssignNewObjectId: class " + event.className + " not in class catalog");
    }
    const std::uint16_t id = entry->assignNewObjectId();
    // See NOTE 3: the id is handed out only once the stored catalog has it taken.
    if (!doStoreCatalog()) {
        return failed(callback, "doAssignNewObjectId: class " + event.className + " storing catalog failed");
    }
    *event.place = id;
    answer(callback, PLAI::IReceiveDataCB::kStatusSuccess);
}

void CStorageHandler::doDeleteAllOfClass(CPALRequest& request)
{
    auto& event = *as<evPALdeleteAllOfClass>(request);
    PLAI::IReceiveDataCB* callback = event.getCallback();
    if (callback == nullptr) {
        return;
    }
    IClassClass* entry = findClass(event.className);
    if (entry == nullptr) {
        return failed(callback, "doDeleteAllOfClass: class " + event.className + " not in class catalog");
    }
    answer(callback,
           entry->deleteAllObjects() ? PLAI::IReceiveDataCB::kStatusSuccess : PLAI::IReceiveDataCB::kStatusRefused);
}

void CStorageHandler::doUpdateAllOfClass(CPALRequest& request)
{
    auto& event = *as<evPALUpdateAllOfClass>(request);
    PLAI::IReceiveDataCB* callback = event.getCallback();
    IClassClass* entry = findClass(event.className);
    if (entry == nullptr || !entry->updateAllObjects(event.updater)) {
        return failed(callback, "doUpdateAllOfClass: class " + event.className + " failed");
    }
    answer(callback, PLAI::IReceiveDataCB::kStatusSuccess);
}

void CStorageHandler::doPatchObjectIds(CPALRequest& request)
{
    auto& event = *as<evPALPatchObjectIds>(request);
    PLAI::IReceiveDataCB* callback = event.getCallback();
    TCSI_ASSERT_AT(callback != nullptr, 446);
    IClassClass* entry = findClass(event.className);
    if (entry == nullptr) {
        return missingClass(callback, "doPatchObjectIds: class " + event.className + " not in class catalog");
    }
    if (!entry->patchObjectIds(event.pairs)) {
        return failed(callback, "doPatchObjectIds: class " + event.className + " swapping objects failed");
    }
    answer(callback, PLAI::IReceiveDataCB::kStatusSuccess);
}

void CStorageHandler::doRegisterCreator(CPALRequest& request)
{
    auto& event = *as<evPALRegisterCreator>(request);
    if (IClassClass* entry = findClass(event.className)) {
        entry->setCreator(event.creator);
    }
}

bool CStorageHandler::doStoreCatalog()
{
    return CCatalogLoader::store(*m_catalogArchive, m_classList);
}

void CStorageHandler::doLoadSerializable(CPALRequest& request)
{
    auto& event = *as<evPALloadSerializable>(request);
    PLAI::IReceiveDataCB* callback = event.getCallback();
    TCSI_ASSERT_AT(event.object != nullptr && callback != nullptr, 376);
    SERI::ISerializable& object = *event.object;
    const IClassClass* entry = findClass(object.getName());
    const std::string drivePath = entry != nullptr ? entry->getImportFileName() : event.folder;
    const std::string folderPath = "v:\\" + drivePath;
    // The copy that reading leaves in the working folder goes to the folder's own place there
    // (see NOTE 4).
    const std::string copyFolder = entryCopyFolderOf(drivePath);
    if (!isPlainPathName(drivePath) || !SDDI::isPlainName(event.fileName)) {
        return failed(callback, "doLoadSerializable: refused the name " + event.fileName + " in " + drivePath);
    }

    auto readFrom = [&](const std::string& fileName) {
        SERI::CTextFileInput input(SERI::CTextFileInput::ReaderPtr(new SERI::CBufferedFileReader(
                                       fileName, folderPath, SERI::kFormatBinary, true, copyFolder)),
                                   SERI::kFormatBinary);
        if (!input.isGood()) {
            return false;
        }
        // An object that is no complex type reads its own content, as a design file does.
        if (auto* complex = dynamic_cast<SERI::IComplexType*>(&object); complex != nullptr) {
            input.streamComplexType(*complex);
        } else {
            input.streamObject(object);
        }
        return input.getStatus() == SERI::kStreamGood;
    };
    bool read = readFrom(event.fileName);
    const std::size_t lastSlash = folderPath.find_last_of('\\');
    if (!read && lastSlash != std::string::npos && lastSlash + 1 < folderPath.size()) {
        read = readFrom(folderPath.substr(lastSlash + 1) + ".zip|" + event.fileName);
    }
    if (!read) {
        return failed(callback, "doLoadSerializable: from " + folderPath + " failed for " + event.fileName);
    }
    answer(callback, PLAI::IReceiveDataCB::kStatusSuccess);
}

void CStorageHandler::doStoreSerializable(CPALRequest& request)
{
    auto& event = *as<evPALstoreSerializable>(request);
    PLAI::IReceiveDataCB* callback = event.getCallback();
    TCSI_ASSERT_AT(event.object != nullptr && callback != nullptr, 570);
    bool stored = false;
    {
        auto* file = new SERI::CBufferedFileWriter(0, event.fileName, true);
        const SERI::CTextFileOutput::WriterPtr writer(file);
        if (file->isOk()) {
            {
                SERI::CTextFileOutput output(writer, SERI::kFormatBinary);
                // An object that is no complex type writes its own content, as a file image does.
                if (auto* complex = dynamic_cast<SERI::IComplexType*>(event.object); complex != nullptr) {
                    output.streamComplexType(*complex);
                } else {
                    output.streamObject(*event.object);
                }
                output.flush();
                stored = output.isGood();
            }
            // The last bytes reach the file only now; a file that could not take them all (a
            // full disk) is no store.
            file->flush();
            stored = stored && file->isOk();
        }
    }
    if (!stored) {
        return failed(callback, "doStoreSerializable: store to " + event.fileName + " failed");
    }
    answer(callback, PLAI::IReceiveDataCB::kStatusSuccess);
}

} // namespace PLA

// NOTE 1: a request that reaches the handler after its shut-down is answered with a failure and
// an Error trace instead of being dropped. A blocking caller that posted just before another
// thread shut the handler down would otherwise wait for ever, and an asynchronous caller would
// never learn that its request was not carried out: every request hears exactly one answer.
//
// NOTE 2: storing a new object takes an id from the class's free ids, a change of the catalog.
// Unless the catalog is stored too, the next start reads the old free ids and hands the same id
// out again, and the next object stored under it overwrites the first. An exchange stores the
// objects it refers to as well, any of which may take a new id, so it always stores the catalog.
//
// NOTE 3: an id assigned on request is stored the same way, by the request itself: its callers
// need not store the catalog again. When the catalog cannot be stored the request fails and the
// id is not handed out, though the class's free ids in memory have lost it: the next catalog
// stored skips that id, which no object uses, whereas an id handed out that the stored catalog
// still held free would be handed out again after a restart.
//
// NOTE 4: the file names that reach loadSerializable are the names of design entries, which a PC
// gives. Copied into the working folder under the bare name, as the file input does by itself, a
// design named "Parameters.oba" or "EEPROM" replaced the machine's own file of that name (the
// file access matches names without regard to case), and the search for a file that the design's
// folder lacked read the machine's file instead. The copies live in a folder of their own that
// mirrors the drive's folders, so they reach no file of the machine's nor one of another folder.
