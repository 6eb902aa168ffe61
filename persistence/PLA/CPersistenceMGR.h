#pragma once
// The manager of the persistence (object archives, class catalog). It goes through the life cycle,
// opens ZIP archives for the whole machine from its create phase on, and forwards every
// persistence request to its storage handler; a request while it has none is a fatal error.
// Thread: its own working thread for the life cycle; the requests come on the callers' threads.
// Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "persistence/PLAI/IPersistenceMGR.h"

#include <memory>

namespace PLA {

class CStorageHandler;
class CZIPFileHandler;

class CPersistenceMGR : public SYMI::CBasicSubSystemMGR<PLAI::IPersistenceMGR> {
public:
    CPersistenceMGR();
    ~CPersistenceMGR() override;

    // Makes the ZIP file handler, from which on "archive.zip|member" paths can be read, then the
    // storage handler on the manager's thread (which loads the class catalog), and starts it.
    void doCreateSubSystem() override;
    // Shuts the storage handler down: later requests are refused.
    void doTerminate() override;

    // Replaces the storage handler the requests go to (borrowed; it must outlive its use here).
    // For tests.
    void setStorageHandler(PLAI::IStorageHandler* handler) { m_storageHandler = handler; }
    // Blocking: writes the class catalog; false when it could not.
    bool storeCatalog();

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
    std::unique_ptr<CStorageHandler> m_ownStorageHandler;
    std::unique_ptr<CZIPFileHandler> m_zipHandler;
};

} // namespace PLA
