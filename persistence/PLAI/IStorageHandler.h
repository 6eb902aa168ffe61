#pragma once
// The storage handler: performs the persistence requests on its own thread, one after the other.
// The asynchronous operations post their request and return at once; the request's callback
// hears exactly one answer on the handler's thread, also when the request fails (status 2, or
// data 0). The blocking operations post their request and wait for it; they must not be called
// on the handler's own thread. Classes are named by their type names (compared without regard to
// letter case); object ids are 16-bit, 0 meaning none assigned yet.
#include "framework/MMU/CRcPtr.h"
#include "persistence/FSAI/IArchiveAccess.h"
#include "persistence/PLAI/IInstanceUpdateOperator.h"

#include <cstdint>
#include <string>

namespace SERI {
class IComplexType;
class IComplexTypeFactory;
} // namespace SERI

namespace PLAI {

class IReceiveDataCB;

class IStorageHandler {
public:
    // Renamings of object ids: (old id, new id).
    using ObjectIdRecords = FSAI::IArchiveAccess::ObjectIdPairs;

    virtual ~IStorageHandler() = default;

    // Deletes every stored object of the class: status 1, 4 when the class refused, 2 when there
    // is no such class.
    virtual void deleteAllOfClass(const std::string& className, IReceiveDataCB* callback) = 0;
    virtual void deleteObject(const std::string& className, std::uint16_t objectId, IReceiveDataCB* callback) = 0;
    // At once: whether the class catalog holds a class of that name.
    virtual bool hasClass(const char* className) = 0;
    // Blocking: loads the stored object of the class into the object.
    virtual bool loadObject(SERI::IComplexType& object, const char* className) = 0;
    // Blocking: as above, the class being the object's type name.
    virtual bool loadObject(SERI::IComplexType& object) = 0;
    virtual void patchObjectIds(const std::string& className, const ObjectIdRecords& records,
                                IReceiveDataCB* callback) = 0;
    // The class's instances are created through the factory from then on.
    virtual void registerCreator(const std::string& className, SERI::IComplexTypeFactory* creator) = 0;
    // Loads the object with that id into the target: receiveData with the object, or status 2.
    virtual void selectObject(const std::string& className, std::uint16_t objectId, SERI::IComplexType& target,
                              IReceiveDataCB* callback) = 0;
    virtual void shutDown() = 0;
    // A null class name stands for the object's type name.
    virtual void storeObject(SERI::IComplexType& object, IReceiveDataCB* callback, const char* className) = 0;
    virtual void storeObject(SERI::IComplexType& object, IReceiveDataCB* callback) = 0;
    // Applies the operator to every stored instance of the class; the handler keeps a reference
    // while the update runs.
    virtual void updateAllOfClass(const char* className, MMU::CRcPtr<IInstanceUpdateOperator> updater,
                                  IReceiveDataCB* callback) = 0;
    // A null class name stands for the object's type name.
    virtual void xchangeObject(SERI::IComplexType& object, IReceiveDataCB* callback, const char* className) = 0;

protected:
    IStorageHandler() = default;
    IStorageHandler(const IStorageHandler&) = default;
    IStorageHandler& operator=(const IStorageHandler&) = default;
};

} // namespace PLAI
