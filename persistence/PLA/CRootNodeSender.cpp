#include "persistence/PLA/CRootNodeSender.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"

namespace PLA {

CRootNodeSender::CRootNodeSender(const PCC::IChildNodeFactory::NodeList& nodes, SDDI::ILogicDeviceClientCB* client,
                                 const std::string& folderName)
    : m_folderName(folderName), m_client(client)
{
    TCSI_ASSERT(client != nullptr);
    BTI::toUpperCase(m_folderName);
    for (const PCC::CatalogNodePtr& node : nodes) {
        if (m_found) {
            break;
        }
        node->accept(this);
    }
    if (!m_found) {
        m_client->logicDeviceError();
    }
}

void CRootNodeSender::visitEntry(const PCC::CatalogEntryPtr&) {}

void CRootNodeSender::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    std::string name = folder->getNodeName();
    BTI::toUpperCase(name);
    if (name == m_folderName) {
        m_found = true;
        m_client->logicDeviceReceiveFolder(folder);
    }
}

} // namespace PLA
