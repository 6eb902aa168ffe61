#pragma once
// The requests of the storage handler, one event class each, queued on the persistence thread.
// Every event carries its own copy of the names it needs; objects, creators and callbacks are the
// caller's and must outlive the answer. Each class keeps a pool of its own.
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"
#include "persistence/FSAI/IArchiveAccess.h"
#include "persistence/PLAI/IInstanceUpdateOperator.h"

#include <cstdint>
#include <string>
#include <utility>

namespace SERI {
class IComplexType;
class ISerializable;
class IComplexTypeFactory;
} // namespace SERI

namespace PLAI {
class IReceiveDataCB;
}

namespace PLA {

// The common part: the callback that hears the one answer (may be null where a request allows).
class CPALRequest : public FwEvent {
public:
    PLAI::IReceiveDataCB* getCallback() const { return m_callback; }

protected:
    CPALRequest(std::int32_t id, PLAI::IReceiveDataCB* callback) : FwEvent(id), m_callback(callback) {}

private:
    PLAI::IReceiveDataCB* m_callback;
};

class evPALSelectObject : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4601;
    evPALSelectObject(std::string className, std::uint16_t objectId, SERI::IComplexType* target,
                      PLAI::IReceiveDataCB* callback)
        : CPALRequest(kId, callback), className(std::move(className)), objectId(objectId), target(target)
    {
    }
    std::string className;
    std::uint16_t objectId;
    SERI::IComplexType* target;
};

class evPALDeleteObject : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4602;
    evPALDeleteObject(std::string className, std::uint16_t objectId, PLAI::IReceiveDataCB* callback)
        : CPALRequest(kId, callback), className(std::move(className)), objectId(objectId)
    {
    }
    std::string className;
    std::uint16_t objectId;
};

// Also the exchange request (evPALxchangeObject), which has the same fields.
class evPALStoreObject : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4603;
    // A null class name stands for the object's type name.
    evPALStoreObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback, const char* className)
        : evPALStoreObject(kId, object, callback, className)
    {
    }
    SERI::IComplexType* object;
    bool hasClassName;
    std::string className;

protected:
    evPALStoreObject(std::int32_t id, SERI::IComplexType* object, PLAI::IReceiveDataCB* callback, const char* className)
        : CPALRequest(id, callback), object(object), hasClassName(className != nullptr),
          className(className != nullptr ? className : "")
    {
    }
};

class evPALRegisterCreator : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4604;
    evPALRegisterCreator(std::string className, SERI::IComplexTypeFactory* creator)
        : CPALRequest(kId, nullptr), className(std::move(className)), creator(creator)
    {
    }
    std::string className;
    SERI::IComplexTypeFactory* creator;
};

class evPALShutDown : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4605;
    evPALShutDown() : CPALRequest(kId, nullptr) {}
};

class evPALLoadObject : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4606;
    // A null class name stands for the object's type name; a null import name for none.
    evPALLoadObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback, const char* className,
                    const char* importName)
        : CPALRequest(kId, callback), object(object), hasClassName(className != nullptr),
          className(className != nullptr ? className : ""), hasImportName(importName != nullptr),
          importName(importName != nullptr ? importName : "")
    {
    }
    SERI::IComplexType* object;
    bool hasClassName;
    std::string className;
    bool hasImportName;
    std::string importName;
};

class evPALassignNewObjectId : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4607;
    // The place is the blocked caller's and gets the new id.
    evPALassignNewObjectId(std::string className, std::uint16_t* place, PLAI::IReceiveDataCB* callback)
        : CPALRequest(kId, callback), className(std::move(className)), place(place)
    {
    }
    std::string className;
    std::uint16_t* place;
};

class evPALstoreSerializable : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4608;
    evPALstoreSerializable(SERI::ISerializable* object, std::string fileName, PLAI::IReceiveDataCB* callback)
        : CPALRequest(kId, callback), object(object), fileName(std::move(fileName))
    {
    }
    SERI::ISerializable* object;
    std::string fileName;
};

class evPALloadSerializable : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4609;
    evPALloadSerializable(SERI::ISerializable* object, std::string fileName, std::string folder,
                          PLAI::IReceiveDataCB* callback)
        : CPALRequest(kId, callback), object(object), fileName(std::move(fileName)), folder(std::move(folder))
    {
    }
    SERI::ISerializable* object;
    std::string fileName;
    std::string folder;
};

class evPALStoreCatalog : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4610;
    explicit evPALStoreCatalog(PLAI::IReceiveDataCB* callback) : CPALRequest(kId, callback) {}
};

class evPALUpdateAllOfClass : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4611;
    // The event holds its own reference to the operator.
    evPALUpdateAllOfClass(std::string className, MMU::CRcPtr<PLAI::IInstanceUpdateOperator> updater,
                          PLAI::IReceiveDataCB* callback)
        : CPALRequest(kId, callback), className(std::move(className)), updater(std::move(updater))
    {
    }
    std::string className;
    MMU::CRcPtr<PLAI::IInstanceUpdateOperator> updater;
};

class evPALdeleteAllOfClass : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4612;
    evPALdeleteAllOfClass(std::string className, PLAI::IReceiveDataCB* callback)
        : CPALRequest(kId, callback), className(std::move(className))
    {
    }
    std::string className;
};

class evPALxchangeObject : public evPALStoreObject {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4613;
    evPALxchangeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback, const char* className)
        : evPALStoreObject(kId, object, callback, className)
    {
    }
};

class evPALPatchObjectIds : public CPALRequest {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 4614;
    evPALPatchObjectIds(std::string className, FSAI::IArchiveAccess::ObjectIdPairs pairs,
                        PLAI::IReceiveDataCB* callback)
        : CPALRequest(kId, callback), className(std::move(className)), pairs(std::move(pairs))
    {
    }
    std::string className;
    FSAI::IArchiveAccess::ObjectIdPairs pairs;
};

} // namespace PLA
