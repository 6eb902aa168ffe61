#pragma once
// The persistence as the other components see it: every component loads, stores, selects and
// deletes its serialisable objects by class name through the manager, which forwards each request
// to its storage handler (IStorageHandler says how requests are answered). The start-up registers
// the manager once with setInstance; components fetch it with getInstance, which tells the system
// manager that they depend on the persistence.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

#include <cstdint>
#include <string>

namespace SERI {
class IComplexType;
}

namespace PLAI {

class IReceiveDataCB;
class IStorageHandler;

class IPersistenceMGR : public SYMI::ISubSystemMGR {
public:
    // A null manager or a second one is a fatal error; registers the manager as a subsystem.
    static void setInstance(IPersistenceMGR* manager)
    {
        SYMI::CManagerSingleton<IPersistenceMGR>::setInstance(manager);
    }
    // The registered manager, or null.
    static IPersistenceMGR* getInstance() { return SYMI::CManagerSingleton<IPersistenceMGR>::getInstance(); }

    virtual void deleteObject(const std::string& className, std::uint16_t objectId, IReceiveDataCB* callback) = 0;
    // Null when the manager has none.
    virtual IStorageHandler* getStorageHandler() = 0;
    virtual bool hasClass(const char* className) = 0;
    // Blocking.
    virtual bool loadObject(SERI::IComplexType& object, const char* className) = 0;
    virtual bool loadObject(SERI::IComplexType& object) = 0;
    virtual void selectObject(const std::string& className, std::uint16_t objectId, SERI::IComplexType& target,
                              IReceiveDataCB* callback) = 0;
    virtual void storeObject(SERI::IComplexType& object, IReceiveDataCB* callback) = 0;
};

} // namespace PLAI
