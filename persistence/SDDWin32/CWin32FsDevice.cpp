#include "persistence/SDDWin32/CWin32FsDevice.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "platform/MachineRoot.h"

#include <filesystem>

namespace SDDWin32 {

TCSI::CTraceObservable g_trace("SDDWin32");

namespace {

void answerError(SDDI::ILogicDeviceClientCB* client)
{
    if (client != nullptr) {
        client->logicDeviceError();
    }
}

} // namespace

CWin32FsDevice::CWin32FsDevice(std::string name) : m_name(std::move(name)), m_hostFolder(platform::machinePath(m_name))
{
}

bool CWin32FsDevice::isAvailable() const
{
    std::error_code error;
    return !m_hostFolder.empty() && std::filesystem::is_directory(m_hostFolder, error);
}

void CWin32FsDevice::changeCatalogEntry(const PCC::CatalogEntryPtr&, const SDDI::SharedParamSetPtr&, bool,
                                        SDDI::ILogicDeviceClientCB* client)
{
    answerError(client);
}

void CWin32FsDevice::createCatalogEntry(const std::string&, const SDDI::SharedParamSetPtr&,
                                        const PCC::CatalogFolderPtr&, SDDI::ILogicDeviceClientCB* client)
{
    answerError(client);
}

void CWin32FsDevice::createCatalogFolder(const std::string&, const PCC::CatalogFolderPtr&,
                                         SDDI::ILogicDeviceClientCB* client)
{
    answerError(client);
}

void CWin32FsDevice::deleteCatalogEntry(const std::string&, const PCC::CatalogFolderPtr&,
                                        SDDI::ILogicDeviceClientCB* client)
{
    answerError(client);
}

void CWin32FsDevice::deleteCatalogFolder(const std::string&, const PCC::CatalogFolderPtr&,
                                         SDDI::ILogicDeviceClientCB* client)
{
    answerError(client);
}

void CWin32FsDevice::makeUniqueEntryName(const PCC::CatalogFolderPtr&, SDDI::ILogicDeviceClientCB* client)
{
    answerError(client);
}

void CWin32FsDevice::openCatalog(SDDI::ILogicDeviceClientCB* client)
{
    answerError(client);
}

void CWin32FsDevice::openCatalogPF(const PARI::IParameterSet&, SDDI::ILogicDeviceClientCB* client)
{
    answerError(client);
}

void CWin32FsDevice::openCatalogEntryReader(const PCC::CatalogEntryPtr&, SDDI::ILogicDeviceClientCB* client)
{
    answerError(client);
}

void CWin32FsDevice::openCatalogEntryWriter(const PCC::CatalogEntryPtr&, SDDI::ILogicDeviceClientCB* client)
{
    answerError(client);
}

} // namespace SDDWin32
