#pragma once
// The manager of the persistence (object archives, class catalog, the internal drive). It goes
// through the life cycle, opens ZIP archives for the whole machine from its create phase on, and
// forwards every persistence request to its storage handler; a request while it has none is a
// fatal error. It makes the 21 logic devices of the internal drive (stitch folders whose entries
// are stored objects, design folders whose entries are files) and registers them with the
// storage-device manager while the system initialises, in the order of its device table.
// Thread: its own working thread for the life cycle; the requests come on the callers' threads.
// Owned by its subsystem runner.
#include "framework/MMU/CRcPtr.h"
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "persistence/PLAI/IPersistenceMGR.h"

#include <memory>
#include <vector>

namespace SDDI {
class ILogicDeviceProvider;
}

namespace PLA {

class CStorageHandler;
class CZIPFileHandler;

class CPersistenceMGR : public SYMI::CBasicSubSystemMGR<PLAI::IPersistenceMGR> {
public:
    CPersistenceMGR();
    ~CPersistenceMGR() override;

    using DevicePtr = MMU::CRcPtr<SDDI::ILogicDeviceProvider>;

    // Makes the ZIP file handler, from which on "archive.zip|member" paths can be read, then the
    // storage handler on the manager's thread (which loads the class catalog), starts it, and
    // makes the internal devices.
    void doCreateSubSystem() override;
    // Notes whether a storage-device manager exists; without one the devices stay unregistered.
    bool doResolveRelations() override;
    // Registers the internal devices in table order; a storage handler that did not start fails
    // the step instead.
    void doInitialize(Token token) override;
    // Unregisters the internal devices and lets them go.
    void doPrepareTerminate(Token token) override;
    // Shuts the storage handler down: later requests are refused.
    void doTerminate() override;

    // The internal devices, in the order of the device table; empty before the create phase and
    // after prepare-terminate.
    const std::vector<DevicePtr>& getInternalDevices() const { return m_devices; }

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

    void createInternalDevices();

    bool m_started = false;
    bool m_deviceManagerPresent = false;
    PLAI::IStorageHandler* m_storageHandler = nullptr;
    std::unique_ptr<CStorageHandler> m_ownStorageHandler;
    std::unique_ptr<CZIPFileHandler> m_zipHandler;
    std::vector<DevicePtr> m_devices;
};

} // namespace PLA
