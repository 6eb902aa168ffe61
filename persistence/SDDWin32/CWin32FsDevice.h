#pragma once
// A storage device on a host folder below the machine root: the memory sticks "PC_CARD" and
// "EBY_PC_CARD" and the backup folder "PC_CARD/Backup". The device is available while its folder
// exists. Thread: the storage-device manager's for the requests, any for the queries. Counted:
// the start-up and the storage-device manager hold it; the last release deletes it.
// FIXME: the catalog of the host folder comes with the host-folder device; until then every
// catalog request answers logicDeviceError and the space queries -1 (cannot tell).
#include "persistence/SDDI/ILogicDeviceProvider.h"

#include <string>

namespace SDDWin32 {

class CWin32FsDevice : public SDDI::ILogicDeviceProvider {
public:
    // The folder is the device's name below the machine root ("PC_CARD/Backup" included).
    explicit CWin32FsDevice(std::string name);

    bool isAvailable() const override;
    const std::string& getName() const override { return m_name; }
    const std::string& getHostFolder() const { return m_hostFolder; }

    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties,
                            bool discardContent, SDDI::ILogicDeviceClientCB* client) override;
    void createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties,
                            const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    void createCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override;
    void deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                            SDDI::ILogicDeviceClientCB* client) override;
    void deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override;
    float getFreeDiskSpace() override { return -1.0F; }
    float getTotalDiskSpace() override { return -1.0F; }
    void makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override;
    void openCatalogPF(const PARI::IParameterSet& properties, SDDI::ILogicDeviceClientCB* client) override;
    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override;

protected:
    ~CWin32FsDevice() override = default;

private:
    std::string m_name;
    std::string m_hostFolder;
};

} // namespace SDDWin32
