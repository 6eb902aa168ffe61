#include "persistence/SDDWin32/CWin32FsDevice.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "platform/MachineRoot.h"

#include <filesystem>

namespace SDDWin32 {

TCSI::CTraceObservable g_trace("SDDWin32");

CWin32FsDevice::CWin32FsDevice(std::string name) : m_name(std::move(name)), m_hostFolder(platform::machinePath(m_name))
{
}

bool CWin32FsDevice::isPresent() const
{
    std::error_code error;
    return !m_hostFolder.empty() && std::filesystem::is_directory(m_hostFolder, error);
}

} // namespace SDDWin32
