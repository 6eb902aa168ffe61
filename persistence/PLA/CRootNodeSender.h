#pragma once
// Picks a device's root folder out of its top list: the first folder whose name equals the
// device's folder name without regard to case is answered to the client with
// logicDeviceReceiveFolder; without one the client hears logicDeviceError. Constructing the
// sender does the whole work. Thread: the device's (the storage-device manager's).
#include "persistence/PCC/ICatalogVisitor.h"
#include "persistence/PCC/IChildNodeFactory.h"

#include <string>

namespace SDDI {
class ILogicDeviceClientCB;
}

namespace PLA {

class CRootNodeSender : public PCC::ICatalogVisitor {
public:
    // The client (required, assertion) hears exactly one answer before the constructor returns.
    CRootNodeSender(const PCC::IChildNodeFactory::NodeList& nodes, SDDI::ILogicDeviceClientCB* client,
                    const std::string& folderName);

    void visitEntry(const PCC::CatalogEntryPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderPtr& folder) override;

private:
    bool m_found = false;
    std::string m_folderName;
    SDDI::ILogicDeviceClientCB* m_client;
};

} // namespace PLA
