/*
 * Keeps the one channel holder behind a file-local pointer: creating the holder builds its
 * channel, and deleting it destroys both, after which a new one may be created.
 */
#include "host_link/UCSWin32/CUCSWin32MGR.h"

#include "host_link/UCSWin32/CCommunicationChannelTcpIp.h"
#include "host_link/UCSWin32/UcsTrace.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace UCSWin32 {

TCSI::CTraceObservable g_trace("UCSWin32");

namespace {
// Set and cleared on the start-up thread only.
CUCSWin32MGR* g_instance = nullptr;
} // namespace

void CUCSWin32MGR::createInstance(std::uint16_t port, const std::string& portFile,
                                  CCommunicationChannelTcpIp::ListenReports reports)
{
    TCSI_ASSERT(g_instance == nullptr);
    // The pointer is set only once the constructor has returned, so existingInstance() still gives
    // null while the channel is being made.
    g_instance = new CUCSWin32MGR(port, portFile, std::move(reports));
}

void CUCSWin32MGR::deleteInstance()
{
    TCSI_ASSERT(g_instance != nullptr);
    // This can block: the channel's destructor waits here until both workers are idle.
    delete g_instance;
    g_instance = nullptr;
}

CUCSWin32MGR* CUCSWin32MGR::existingInstance()
{
    return g_instance;
}

CUCSWin32MGR::CUCSWin32MGR(std::uint16_t port, const std::string& portFile,
                           CCommunicationChannelTcpIp::ListenReports reports)
    : m_channel(std::make_unique<CCommunicationChannelTcpIp>(kChannelName, port, portFile, std::move(reports)))
{
    TCSI_ASSERT(m_channel != nullptr);
}

CUCSWin32MGR::~CUCSWin32MGR() = default;

} // namespace UCSWin32
