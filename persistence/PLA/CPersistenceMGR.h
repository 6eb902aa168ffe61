#pragma once
// The manager of the persistence (object archives, class catalog). It goes through the life cycle
// and forwards every persistence request to its storage handler; a request while it has none is
// a fatal error. Thread: its own working thread for the life cycle; the requests come on the
// callers' threads. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "persistence/PLAI/IPersistenceMGR.h"

namespace PLA {

class CPersistenceMGR : public SYMI::CBasicSubSystemMGR<PLAI::IPersistenceMGR> {
public:
    CPersistenceMGR();

    // The storage handler the requests go to (borrowed; it must outlive its use here), or null.
    void setStorageHandler(PLAI::IStorageHandler* handler) { m_storageHandler = handler; }

    void deleteObject(const std::string& className, std::uint16_t objectId, PLAI::IReceiveDataCB* callback) override;
    PLAI::IStorageHandler* getStorageHandler() override { return m_storageHandler; }
    bool hasClass(const char* className) override;
    bool loadObject(SERI::IComplexType& object, const char* className) override;
    bool loadObject(SERI::IComplexType& object) override;
    void selectObject(const std::string& className, std::uint16_t objectId, SERI::IComplexType& target,
                      PLAI::IReceiveDataCB* callback) override;
    void storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback) override;

private:
    // The storage handler; a fatal error when there is none.
    PLAI::IStorageHandler& handler() const;

    PLAI::IStorageHandler* m_storageHandler = nullptr;
};

} // namespace PLA
