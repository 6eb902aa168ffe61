#pragma once
// Carries out every request on stored objects, one at a time, on the persistence thread: it finds
// the request's class in the class catalog, which it loads when it is made, and lets the class
// entry do the work against the class's object archive or its import files. Each class gets the
// archive named in its entry; classes with the same archive name share one archive.
// Asynchronous requests answer their callback exactly once on the persistence thread; the
// blocking ones wait for that answer, and are refused (Error trace, failure) on the persistence
// thread itself and after shutDown, where the answer could never come.
// Thread: constructed on any thread before its statechart starts; the requests run on the
// persistence thread; hasClass and findClass read the class list from any thread (it does not
// change after construction). Owned by the persistence manager.
#include "framework/statecharts/FwReactive.h"
#include "persistence/PLA/IClassClass.h"
#include "persistence/PLAI/IStorageHandler.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class FwThread;

namespace SERI {
class ISerializable;
}

namespace PLA {

class CFlashFileArchive;
class CPALRequest;
class CStorageHandler_ROOT;
class CStorageHandler_waiting;
class CStorageHandler_final;

class CStorageHandler : public FwReactive, public PLAI::IStorageHandler {
public:
    // The catalog object: the class list as the one stored object "CLASS_CATALOG".
    class CCatalogLoader;

    // Binds the statechart to the thread and loads the class catalog. At most one storage handler
    // at a time: a second one while the first lives is a fatal error (the process-wide class list).
    explicit CStorageHandler(FwThread* thread);
    ~CStorageHandler() override;

    // IStorageHandler
    void deleteAllOfClass(const std::string& className, PLAI::IReceiveDataCB* callback) override;
    void deleteObject(const std::string& className, std::uint16_t objectId, PLAI::IReceiveDataCB* callback) override;
    bool hasClass(const char* className) override;
    bool loadObject(SERI::IComplexType& object, const char* className) override;
    bool loadObject(SERI::IComplexType& object) override;
    void patchObjectIds(const std::string& className, const ObjectIdRecords& records,
                        PLAI::IReceiveDataCB* callback) override;
    void registerCreator(const std::string& className, SERI::IComplexTypeFactory* creator) override;
    void selectObject(const std::string& className, std::uint16_t objectId, SERI::IComplexType& target,
                      PLAI::IReceiveDataCB* callback) override;
    void shutDown() override;
    void storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback, const char* className) override;
    void storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback) override;
    void updateAllOfClass(const char* className, MMU::CRcPtr<PLAI::IInstanceUpdateOperator> updater,
                          PLAI::IReceiveDataCB* callback) override;
    void xchangeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback, const char* className) override;

    // Blocking: a new object id of the class, the catalog stored with it, so that the caller need
    // not store it again; 0 (with an Error trace) when the class is missing, has no id left, the
    // catalog could not be stored, or the call is refused.
    std::uint16_t assignNewObjectId(const std::string& className);
    // Blocking: loads the object of the class, from the named import file when it is there.
    bool loadObject(SERI::IComplexType& object, const std::string& importName, const std::string& className);
    // Blocking: reads the object from the binary file in "v:\<folder>" (the folder being the
    // import file name of the object's class when the catalog has it), else from the member
    // "<last folder>.zip|<file>" of that folder. A complex type is read by its attributes, any
    // other object reads its own content (a design file).
    bool loadSerializable(SERI::ISerializable& object, const std::string& folder, const std::string& fileName);
    // Blocking: writes the object as a binary file; an object that is no complex type writes its
    // own content (writeTo), a file image byte for byte.
    bool storeSerializable(SERI::ISerializable& object, const std::string& fileName);
    // Blocking: writes the class catalog into its archive.
    bool storeCatalog();
    // Blocking forms of storeObject (the class being the object's type name when none is given)
    // and deleteObject, for callers that wait for the answer anyway; refused as the other
    // blocking calls are.
    bool storeObjectAndWait(SERI::IComplexType& object, const char* className = nullptr);
    bool deleteObjectAndWait(const std::string& className, std::uint16_t objectId);

    // The entry of the class (name compared in upper case), or null. Any thread.
    IClassClass* findClass(const std::string& className) const;
    // The archive that the classes of that archive name share, or null. Tests only.
    FSAI::IArchiveAccess* findArchive(const std::string& archiveName) const;

private:
    friend class CStorageHandler_waiting;
    friend class CStorageHandler_final;

    void loadCatalog();
    void bindArchives();
    void setCompanions();

    // The handlers of the requests, on the persistence thread; each answers its callback once.
    void handleRequest(CPALRequest& request);
    void refuseRequest(CPALRequest& request);
    void doSelectObject(CPALRequest& request);
    void doDeleteObject(CPALRequest& request);
    void doStoreObject(CPALRequest& request, bool exchange);
    void doRegisterCreator(CPALRequest& request);
    void doLoadObject(CPALRequest& request);
    void doAssignNewObjectId(CPALRequest& request);
    void doStoreSerializable(CPALRequest& request);
    void doLoadSerializable(CPALRequest& request);
    void doUpdateAllOfClass(CPALRequest& request);
    void doDeleteAllOfClass(CPALRequest& request);
    void doPatchObjectIds(CPALRequest& request);
    bool doStoreCatalog();

    // Queues the request; a request that cannot be queued is a fatal error (the line given).
    void post(CPALRequest* request, std::int32_t line);
    // Queues the request and waits for its answer; false at once, with an Error trace, on the
    // persistence thread itself or after shutDown.
    bool postAndWait(CPALRequest* request, const char* operation, std::int32_t line);
    bool isOnOwnThread() const;
    bool loadObjectTimed(SERI::IComplexType& object, const char* className, const char* traceText);

    std::map<std::string, std::unique_ptr<FSAI::IArchiveAccess>> m_archives;
    std::unique_ptr<CFlashFileArchive> m_catalogArchive;
    IClassClass::ClassList m_classList;
    std::atomic<bool> m_shutDown{false};
    std::unique_ptr<CStorageHandler_ROOT> m_root;
    std::unique_ptr<CStorageHandler_waiting> m_waiting;
    std::unique_ptr<CStorageHandler_final> m_final;
};

} // namespace PLA
